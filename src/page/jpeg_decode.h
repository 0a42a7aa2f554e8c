#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

#include <string>

namespace hiyomi {

// A part of a JPEG picture as decoded, or why it could not be.
struct JpegDecodeResult {
  QImage image;       // RGB32; null when the bytes give no picture
  std::string error;  // for the user; empty when decoded
};

// Decodes region, in the picture's stored pixels (before any orientation
// is applied), at the smallest of the decoder's own scales (n/8 of the
// picture) that gives at least size pixels, so no larger than the output
// needs. At full scale the pixels are exactly those a whole decode gives;
// scaled down, the part is cut on the scaled pixels, so its edges may lie
// up to one scaled pixel outside region.
//
// A picture whose scan data ends before its last row is refused, even when
// an end marker follows the cut; a picture whose scan data is whole but
// lacks only the final end marker is decoded.
JpegDecodeResult DecodeJpegRegion(const QByteArray& bytes, const QRect& region, QSize size);

// Whether the decoder above takes the bytes' colour space (YCbCr, RGB and
// greyscale pictures; CMYK ones are left to another reader).
bool JpegColoursSupported(const QByteArray& bytes);

}  // namespace hiyomi
