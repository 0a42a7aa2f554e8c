#pragma once

#include <QImage>

#include <optional>

#include "bitmap_file.h"

namespace hiyomi {

// Packs image as a 24-bit bottom-up DIB: a 40-byte BITMAPINFOHEADER
// (BI_RGB, 96 dpi) followed by the rows, last row first, each in blue,
// green, red order and padded to a multiple of 4 bytes. A null image gives
// no DIB.
std::optional<PackedDib> PackDib(const QImage& image);

}  // namespace hiyomi
