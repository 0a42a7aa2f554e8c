#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace hiyomi {

// When a photo was taken, as its EXIF data says: "YYYY:MM:DD HH:MM:SS"
// from DateTimeOriginal, else from DateTime. Nothing for a file that is
// not a JPEG with EXIF data, or whose data says nothing usable. Only the
// file's beginning is read.
std::optional<std::string> PhotoTakenAt(const std::string& path);

// The same from the first bytes of a JPEG file.
std::optional<std::string> JpegTakenAt(std::span<const std::uint8_t> head);

}  // namespace hiyomi
