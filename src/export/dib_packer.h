#pragma once

#include <QImage>

#include <optional>

#include "bitmap_file.h"

namespace hiyomi {

// Packs image into dib as a 24-bit bottom-up DIB: a 40-byte
// BITMAPINFOHEADER (BI_RGB, 96 dpi) followed by the rows, last row first,
// each in blue, green, red order and padded with zeros to a multiple of 4
// bytes. dib keeps its storage, so packing page after page into one buffer
// allocates once. False, leaving dib as it was, for a null image.
bool PackDibInto(const QImage& image, PackedDib& dib);

// The same into a new block; a null image gives no DIB.
std::optional<PackedDib> PackDib(const QImage& image);

}  // namespace hiyomi
