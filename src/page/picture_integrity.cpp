#include "picture_integrity.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "bmp_integrity.h"
#include "xbm_integrity.h"

namespace hiyomi {
namespace {

using Bytes = const unsigned char*;

bool IsJpeg(Bytes d, std::size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }
bool IsBmp(Bytes d, std::size_t n) { return n >= 2 && d[0] == 'B' && d[1] == 'M'; }
bool IsGif(Bytes d, std::size_t n) {
  return n >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0);
}

// Walks the marker segments up to the first scan. Stray bytes between
// segments are skipped, as the JPEG library does. Whether the scan data
// holds every row is for the decoder to tell: only it knows where the rows
// end, so a file that lacks nothing but its final end marker still loads.
bool JpegComplete(Bytes d, std::size_t n) {
  std::size_t i = 2;
  while (true) {
    while (i < n && d[i] != 0xFF) ++i;
    while (i < n && d[i] == 0xFF) ++i;
    if (i >= n) return false;
    const unsigned char marker = d[i++];
    if (marker == 0xD9) return false;
    const bool standalone = marker == 0x00 || marker == 0x01 || marker == 0xD8 ||
                            (marker >= 0xD0 && marker <= 0xD7);
    if (standalone) continue;
    if (i + 2 > n) return false;
    const std::size_t length = (std::size_t{d[i]} << 8) | d[i + 1];
    if (length < 2 || i + length > n) return false;
    if (marker == 0xDA) return true;
    i += length;
  }
}

// Skips a chain of GIF data sub-blocks. Returns the position after the
// terminating empty block, or 0 when the chain runs past the end.
std::size_t SkipGifSubBlocks(Bytes d, std::size_t n, std::size_t i) {
  while (i < n) {
    const std::size_t size = d[i++];
    if (size == 0) return i;
    i += size;
  }
  return 0;
}

// Walks the blocks up to the trailer. A file that ends right after a whole
// image, without the trailer, is complete as well.
bool GifComplete(Bytes d, std::size_t n) {
  std::size_t i = 13;
  if (n < i) return false;
  if (d[10] & 0x80) i += 3u << ((d[10] & 0x07) + 1);
  bool hasImage = false;
  while (true) {
    if (i == n) return hasImage;
    if (i > n) return false;
    const unsigned char block = d[i++];
    if (block == 0x3B) return true;
    if (block == 0x21) {
      if (i >= n) return false;
      i = SkipGifSubBlocks(d, n, i + 1);
    } else if (block == 0x2C) {
      if (i + 9 > n) return false;
      const unsigned char packed = d[i + 8];
      i += 9;
      if (packed & 0x80) i += 3u << ((packed & 0x07) + 1);
      i = SkipGifSubBlocks(d, n, i + 1);  // after the code size byte
      hasImage = i != 0;
    } else {
      return false;
    }
    if (i == 0) return false;
  }
}

bool IsPng(Bytes d, std::size_t n) { return n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0; }

// Walks the chunks up to the end chunk, by their lengths alone: a picture
// drawn in part is read no further than its last drawn row, so a file cut
// short after it is told here.
// The chunk headers of a file on disk are read a window at a time, so that
// a file of many small chunks costs few reads.
bool PngComplete(const PictureBytes& bytes) {
  constexpr std::uint64_t kWindow = 64 << 10;
  std::vector<char> window(kWindow);
  std::uint64_t windowStart = 0;
  std::uint64_t windowLength = 0;
  const auto n = static_cast<std::uint64_t>(bytes.size());
  std::uint64_t i = 8;
  while (n - i >= 12) {
    if (i < windowStart || i + 8 > windowStart + windowLength) {
      windowStart = i;
      windowLength = static_cast<std::uint64_t>(
          bytes.ReadAt(static_cast<std::int64_t>(i), window.data(), static_cast<std::int64_t>(kWindow)).count);
      if (windowLength < 8) return false;
    }
    const auto* header = reinterpret_cast<const unsigned char*>(window.data() + (i - windowStart));
    const std::uint64_t length = (std::uint64_t{header[0]} << 24) | (std::uint64_t{header[1]} << 16) |
                                 (std::uint64_t{header[2]} << 8) | header[3];
    if (length > n - i - 12) return false;
    if (std::memcmp(header + 4, "IEND", 4) == 0) return true;
    i += 12 + length;
  }
  return false;
}

}  // namespace

bool EncodedPictureComplete(const PictureBytes& bytes) {
  const auto* d = reinterpret_cast<Bytes>(bytes.memory().constData());
  const auto n = static_cast<std::size_t>(bytes.memory().size());
  if (IsPng(d, n)) return PngComplete(bytes);
  if (IsBmp(d, n)) return BmpComplete(d, n, static_cast<std::uint64_t>(bytes.size()));
  if (!bytes.inMemory()) return true;
  if (IsJpeg(d, n)) return JpegComplete(d, n);
  if (IsGif(d, n)) return GifComplete(d, n);
  if (IsXbm(d, n)) return XbmComplete(d, n);
  return true;
}

}  // namespace hiyomi

