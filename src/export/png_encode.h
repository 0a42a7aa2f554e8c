#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace hiyomi {

// The image as the bytes of a PNG file (8-bit RGB), with the resolution the
// image records, declared sRGB (sRGB chunk, with gAMA and cHRM). Made for speed: each row is stored as the difference to
// its left neighbour and compressed by zlib's run-length strategy, which
// writes a page at print resolution in about half the time of the usual
// settings, at about the same size. Nothing when libpng fails.
std::optional<QByteArray> EncodePng(const QImage& image);

}  // namespace hiyomi
