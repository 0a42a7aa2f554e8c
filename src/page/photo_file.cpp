/*
 * Tells a photo from other pictures by at most its first 64 bytes, tested for the JPEG start FF D8
 * FF and then for HEIF.
 */
#include "photo_file.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

#include "file_head.h"
#include "heif_decode.h"
#include "picture_file.h"

namespace hiyomi {

bool IsPhotoFile(const std::string& path) {
  const std::vector<std::uint8_t> head = ReadFileHead(PicturePathForOpening(path), 64);
  // The size is tested first, so a shorter head is not indexed past its end.
  const bool jpeg = head.size() >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
  return jpeg || IsHeif(QByteArray(reinterpret_cast<const char*>(head.data()), static_cast<qsizetype>(head.size())));
}

}  // namespace hiyomi
