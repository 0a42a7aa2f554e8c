#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

#include <string>

namespace hiyomi {

// Whether the bytes are a WebP file of one still picture, lossy or
// lossless, with or without alpha, which the decoder below takes. An
// animation is left to another reader.
bool IsStillWebp(const QByteArray& bytes);

// Whether the bytes are a WebP file of a lossless picture, of which libwebp
// holds every pixel decoded so far.
bool IsLosslessWebp(const QByteArray& bytes);

// A part of a WebP picture as decoded, or why it could not be.
struct WebpDecodeResult {
  QImage image;           // RGB32, or premultiplied ARGB32 with alpha; null when the bytes give no picture
  QByteArray iccProfile;  // the ICCP chunk's colour profile; empty without
  std::string error;      // for the user; empty when decoded
};

// Decodes region (within the picture) at size, by libwebp, which produces
// only the region's pixels, scaled as it decodes: no more than size is
// ever held. A file that ends before its RIFF container says is cut short,
// whatever part of it is asked for.
WebpDecodeResult DecodeWebpRegion(const QByteArray& bytes, const QRect& region, QSize size);

// Decodes region at its own pixels and reduces it to size by the resampling
// filter as its rows come from the decoder, with the pixels around it that
// the filter reads, as ResamplePicture reduces it in the whole picture. The
// decoded rows are handed back to the system once the filter has read them,
// so that the region is never held whole.
WebpDecodeResult ReduceWebpRegion(const QByteArray& bytes, const QRect& region, QSize size);

}  // namespace hiyomi
