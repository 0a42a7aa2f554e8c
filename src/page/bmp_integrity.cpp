#include "bmp_integrity.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace hiyomi {
namespace {

using Bytes = const unsigned char*;

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // the OS/2 header, with 16-bit sizes
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

std::uint32_t ReadLittle16(Bytes p) { return p[0] | (p[1] << 8); }
std::uint32_t ReadLittle32(Bytes p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}

struct BmpHeader {
  std::int64_t pixelsAt = 0;  // negative when it does not fit an int, which Qt then ignores
  std::uint32_t headerSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // without its sign
  std::uint32_t bitCount = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t imageSize = 0;
  std::uint32_t colorsUsed = 0;
};

std::optional<BmpHeader> ReadHeader(Bytes d, std::size_t n) {
  if (n < kFileHeaderSize + kCoreHeaderSize) return std::nullopt;
  BmpHeader header;
  header.pixelsAt = static_cast<std::int32_t>(ReadLittle32(d + 10));
  header.headerSize = ReadLittle32(d + 14);
  if (header.headerSize == kCoreHeaderSize) {
    header.width = ReadLittle16(d + 18);
    header.height = ReadLittle16(d + 20);
    header.bitCount = ReadLittle16(d + 24);
    return header;
  }
  if (n < kFileHeaderSize + kInfoHeaderSize) return std::nullopt;
  header.width = static_cast<std::int32_t>(ReadLittle32(d + 18));
  header.height = static_cast<std::int32_t>(ReadLittle32(d + 22));
  if (header.height < 0) header.height = -header.height;
  header.bitCount = ReadLittle16(d + 28);
  header.compression = ReadLittle32(d + 30);
  header.imageSize = ReadLittle32(d + 34);
  header.colorsUsed = ReadLittle32(d + 46);
  return header;
}

// Where Qt's reader starts on the pixels. It reads the colour table right
// after the information header (after its first 40 bytes when it is a
// version 4 or 5 header), and moves on to the stated pixel offset only when
// that lies further on: an offset of 0 means the pixels follow the table.
std::uint64_t PixelStart(const BmpHeader& header) {
  const std::uint64_t tableAt =
      kFileHeaderSize + (header.headerSize >= kV4HeaderSize ? kInfoHeaderSize : header.headerSize);
  const bool trueColor = header.bitCount == 16 || header.bitCount == 24 || header.bitCount == 32;
  std::uint64_t colors = header.colorsUsed;
  if (trueColor) {
    colors = 0;
  } else if (colors == 0) {
    colors = std::uint64_t{1} << std::min(header.bitCount, 32u);
  }
  const std::uint64_t entrySize = header.headerSize == kCoreHeaderSize ? 3 : 4;
  const std::uint64_t tableEnd = tableAt + colors * entrySize;
  if (header.pixelsAt < 0) return tableEnd;
  return std::max(static_cast<std::uint64_t>(header.pixelsAt), tableEnd);
}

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

bool BmpComplete(Bytes d, std::size_t n) {
  const std::optional<BmpHeader> header = ReadHeader(d, n);
  if (!header) return false;
  const std::uint64_t start = PixelStart(*header);
  if (start >= n) return false;
  switch (header->compression) {
    case kRgb:
    case kBitFields:
    case kAlphaBitFields: {
      if (header->width < 0 || header->bitCount > 64) return false;
      const auto height = static_cast<std::uint64_t>(header->height);
      const std::uint64_t rowBytes = (static_cast<std::uint64_t>(header->width) * header->bitCount + 31) / 32 * 4;
      if (height > 0 && rowBytes > n / height) return false;
      return start + rowBytes * height <= n;
    }
    case kRle8:
      if (header->bitCount == 8) return RunLengthComplete(d, n, start, *header, false);
      break;
    case kRle4:
      if (header->bitCount == 4) return RunLengthComplete(d, n, start, *header, true);
      break;
    default: break;
  }
  return start + header->imageSize <= n;
}

}  // namespace hiyomi
