/*
 * Walks a JPEG's marker segments to its first frame header and, unless that frame is sequential,
 * adds up the coefficient storage of its components. Only headers are read; no picture data is
 * decoded. An empty result means the walk reached no frame header, while zero stands for a
 * sequential frame or a header cut short.
 */
#include "jpeg_frame.h"

#include <algorithm>
#include <cstddef>

namespace hiyomi {
namespace {

using Bytes = const unsigned char*;

std::int64_t BlocksAcross(std::int64_t pixels, int factor, int largest) {
  // Both divisions round up: 1001 pixels at factor 1 of 2 give 501 samples, then 63 blocks.
  const std::int64_t samples = (pixels * factor + largest - 1) / largest;
  return (samples + 7) / 8;
}

// The coefficient bytes of the frame header whose fields begin at d[i]
// (its sample precision), after the marker and the length.
std::int64_t FrameCoefficientBytes(Bytes d, std::size_t n, std::size_t i) {
  if (i + 6 > n) return 0;
  const std::int64_t height = (d[i + 1] << 8) | d[i + 2];
  const std::int64_t width = (d[i + 3] << 8) | d[i + 4];
  const int components = d[i + 5];
  if (i + 6 + 3 * static_cast<std::size_t>(components) > n) return 0;
  int largestH = 1, largestV = 1;
  for (int c = 0; c < components; ++c) {
    // Each component takes three bytes; the second packs the horizontal factor above the vertical
    // one.
    const unsigned char sampling = d[i + 7 + 3 * c];
    largestH = std::max(largestH, sampling >> 4);
    largestV = std::max(largestV, sampling & 0x0F);
  }
  std::int64_t total = 0;
  for (int c = 0; c < components; ++c) {
    const unsigned char sampling = d[i + 7 + 3 * c];
    const int h = std::max(1, sampling >> 4), v = std::max(1, sampling & 0x0F);
    total += BlocksAcross(width, h, largestH) * BlocksAcross(height, v, largestV) * 64 * 2;
  }
  return total;
}

}  // namespace

std::optional<std::int64_t> JpegCoefficientBytes(const QByteArray& bytes) {
  const auto* d = reinterpret_cast<Bytes>(bytes.constData());
  const auto n = static_cast<std::size_t>(bytes.size());
  if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
  std::size_t i = 2;
  while (i + 4 <= n) {
    if (d[i] != 0xFF) return std::nullopt;
    const unsigned char marker = d[i + 1];
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    const std::size_t length = (std::size_t{d[i + 2]} << 8) | d[i + 3];
    // C4, C8 and CC lie within the range but mark no frame.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      const bool sequential = marker == 0xC0 || marker == 0xC1;
      if (sequential) return std::int64_t{0};
      return FrameCoefficientBytes(d, n, i + 4);
    }
    if (marker == 0xDA || length < 2) return std::nullopt;
    // The length counts its own two bytes but not the marker's, hence the 2.
    i += 2 + length;
  }
  return std::nullopt;
}

}  // namespace hiyomi
