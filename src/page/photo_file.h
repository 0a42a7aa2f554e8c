#pragma once

#include <string>

namespace hiyomi {

// Whether the picture file at path holds a photo as cameras and phones
// save them, JPEG or HEIF, rather than a drawn graphic (PNG, BMP, GIF, ...),
// judged by its first bytes. A file that cannot be read is no photo.
bool IsPhotoFile(const std::string& path);

}  // namespace hiyomi
