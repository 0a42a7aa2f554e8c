/*
 * Reads the first kJpegExifHeadBytes of a file and lets JpegExif find the time in them.
 */
#include "photo_taken.h"

#include "exif_reader.h"
#include "file_head.h"

namespace hiyomi {

std::optional<std::string> JpegTakenAt(std::span<const std::uint8_t> head) { return JpegExif(head).TakenAt(); }

std::optional<std::string> PhotoTakenAt(const std::string& path) {
  return JpegTakenAt(ReadFileHead(path, kJpegExifHeadBytes));
}

}  // namespace hiyomi
