// The EXIF data of a JPEG file's first bytes: any bytes give a date of the
// right shape or none, an orientation of 1..8, and a thumbnail that lies
// within the bytes; the thumbnail the photo strip would take decodes to a
// picture or is refused.
#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "fuzz_application.h"
#include "page/exif_reader.h"
#include "page/picture_decode.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hiyomi::fuzz::StartApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> head(data, size);
  const hiyomi::JpegExif exif(head);
  if (const std::optional<std::string> taken = exif.TakenAt()) Check(taken->size() == 19);
  Check(exif.Orientation() >= 1 && exif.Orientation() <= 8);
  const std::span<const std::uint8_t> thumbnail = exif.Thumbnail();
  if (thumbnail.empty()) return 0;
  Check(thumbnail.data() >= data && thumbnail.data() + thumbnail.size() <= data + size);
  const QByteArray bytes(reinterpret_cast<const char*>(thumbnail.data()), static_cast<qsizetype>(thumbnail.size()));
  hiyomi::DecodePictureFor(bytes, hiyomi::PictureNeed{std::nullopt, hiyomi::PictureFit::Contain, QSize(96, 96), 96});
  return 0;
}
