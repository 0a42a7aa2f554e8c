#include "bmp_integrity.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "bmp_header.h"

namespace hiyomi {
namespace {

using Bytes = const unsigned char*;

// Follows Qt's run-length decoder through the codes from position i, its
// clipping of overlong runs included. True when it meets the end-of-bitmap
// code, or ends the last row, before the bytes run out: a file cut short
// in the codes would otherwise show the rows it lacks blank.
bool RunLengthComplete(Bytes d, std::size_t n, std::size_t i, const BmpHeader& header, bool fourBit) {
  const std::int64_t width = header.width;
  const std::int64_t height = header.height;
  if (width <= 0 || height <= 0) return true;  // the reader refuses such a picture itself
  const std::int64_t rowBytes = (width + 3) / 4 * 4;
  const std::int64_t end = (height - 1) * rowBytes + width;
  std::int64_t y = 0;
  std::int64_t x = 0;
  std::int64_t at = (height - 1) * rowBytes;  // where the next pixel goes, bottom row first
  const auto clip = [&](unsigned count) {
    return at + count > end ? static_cast<unsigned>(static_cast<std::uint8_t>(end - at)) : count;
  };
  while (y < height) {
    if (i + 2 > n) return false;
    const unsigned first = d[i];
    const unsigned second = d[i + 1];
    i += 2;
    if (first != 0) {  // a run of one colour
      const unsigned count = clip(first);
      x += count;
      at += count;
    } else if (second == 1) {  // end of the bitmap
      return true;
    } else if (second == 0) {  // end of the row
      x = 0;
      ++y;
      at = (height - y - 1) * rowBytes;
    } else if (second == 2) {  // a jump
      if (i + 2 > n) return false;
      x = std::min<std::int64_t>(x + d[i], width - 1);
      y = std::min<std::int64_t>(y + d[i + 1], height - 1);
      i += 2;
      at = (height - y - 1) * rowBytes + x;
    } else {  // pixels as they are, padded to a whole word
      const unsigned count = clip(second);
      const std::size_t stored =
          fourBit ? count / 2 + (count & 1) + (((count & 3) + 1) & 2 ? 1 : 0) : count + (count & 1);
      if (i + stored > n) return false;
      i += stored;
      x += count;
      at += count;
    }
  }
  return true;
}

}  // namespace

bool BmpCompleteNeedsEveryByte(Bytes head, std::size_t held) {
  const std::optional<BmpHeader> header = ReadBmpHeader(head, held);
  return header && BmpRunLengthCoded(*header);
}

bool BmpComplete(Bytes d, std::size_t held, std::uint64_t n) {
  const std::optional<BmpHeader> header = ReadBmpHeader(d, held);
  if (!header) return false;
  const std::uint64_t start = BmpPixelStart(*header);
  if (start >= n) return false;
  switch (header->compression) {
    case kBmpRgb:
    case kBmpBitFields:
    case kBmpAlphaBitFields: {
      if (header->width < 0 || header->bitCount > 64) return false;
      const auto height = static_cast<std::uint64_t>(header->height);
      const std::uint64_t rowBytes = (static_cast<std::uint64_t>(header->width) * header->bitCount + 31) / 32 * 4;
      if (height > 0 && rowBytes > n / height) return false;
      return start + rowBytes * height <= n;
    }
    case kBmpRle8:
    case kBmpRle4:
      if (held < n) return false;
      if (header->bitCount == (header->compression == kBmpRle8 ? 8u : 4u)) {
        return RunLengthComplete(d, held, start, *header, header->compression == kBmpRle4);
      }
      break;
    default: break;
  }
  return start + header->imageSize <= n;
}

}  // namespace hiyomi
