#pragma once

#include <QByteArray>

#include <optional>

namespace hiyomi {

// The parts of a JPEG that cost a decoder time whatever the picture's
// size: its marker segments (headers, metadata and comments) and its scans
// (one for a baseline JPEG, about ten for a progressive one).
struct JpegParts {
  int segments = 0;
  int scans = 0;
};

// The parts counted in one pass over the bytes, up to the end-of-image
// marker or the end of the bytes; nothing for bytes that are no JPEG.
std::optional<JpegParts> CountJpegParts(const QByteArray& bytes);

}  // namespace hiyomi
