#include "jpeg_parts.h"

#include <cstddef>
#include <cstring>

namespace hiyomi {
namespace {

using Bytes = const unsigned char*;

bool IsRestart(unsigned char marker) { return marker >= 0xD0 && marker <= 0xD7; }

// The position of the marker that ends the entropy-coded data from i: the
// first 0xFF that is neither a stuffed 0xFF 0x00 nor a restart marker.
std::size_t SkipEntropyData(Bytes d, std::size_t n, std::size_t i) {
  while (i + 1 < n) {
    const auto* ff = static_cast<Bytes>(std::memchr(d + i, 0xFF, n - 1 - i));
    if (ff == nullptr) return n;
    i = static_cast<std::size_t>(ff - d);
    if (d[i + 1] != 0x00 && !IsRestart(d[i + 1])) return i;
    ++i;
  }
  return n;
}

}  // namespace

std::optional<JpegParts> CountJpegParts(const QByteArray& bytes) {
  const auto* d = reinterpret_cast<Bytes>(bytes.constData());
  const auto n = static_cast<std::size_t>(bytes.size());
  if (n < 3 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
  JpegParts parts;
  std::size_t i = 2;
  while (true) {
    while (i < n && d[i] != 0xFF) ++i;
    while (i < n && d[i] == 0xFF) ++i;
    if (i + 2 >= n) return parts;
    const unsigned char marker = d[i++];
    if (marker == 0xD9) return parts;
    if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || IsRestart(marker)) continue;
    const std::size_t length = (std::size_t{d[i]} << 8) | d[i + 1];
    ++parts.segments;
    i += length;
    if (marker == 0xDA) {
      ++parts.scans;
      i = SkipEntropyData(d, n, i);
    }
  }
}

}  // namespace hiyomi
