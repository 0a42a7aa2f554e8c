#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace hiyomi {

// The ways a BMP's pixels are stored, as its header's compression names them.
inline constexpr std::uint32_t kBmpRgb = 0;
inline constexpr std::uint32_t kBmpRle8 = 1;
inline constexpr std::uint32_t kBmpRle4 = 2;
inline constexpr std::uint32_t kBmpBitFields = 3;
inline constexpr std::uint32_t kBmpAlphaBitFields = 6;

// The headers of a BMP file ("BM" and on), as Qt's reader takes them.
struct BmpHeader {
  std::int64_t pixelsAt = 0;  // as stated; negative when it does not fit an int, which Qt then ignores
  std::uint32_t headerSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // without its sign
  bool topDown = false;     // the rows are stored from the top, as a negative height says
  std::uint32_t planes = 1;
  std::uint32_t bitCount = 0;
  std::uint32_t compression = kBmpRgb;
  std::uint32_t imageSize = 0;
  std::uint32_t colorsUsed = 0;
  // Red, green, blue and alpha: those of a version 4 or 5 header, or the
  // three that follow an information header of bit fields; 0 for none.
  std::array<std::uint32_t, 4> masks{};
};

inline constexpr std::uint32_t kBmpCoreHeaderSize = 12;  // the OS/2 header, with 16-bit sizes
inline constexpr std::uint32_t kBmpInfoHeaderSize = 40;
inline constexpr std::uint32_t kBmpV4HeaderSize = 108;
inline constexpr std::uint32_t kBmpV5HeaderSize = 124;

// The headers from the file's first bytes; none when they are cut short.
std::optional<BmpHeader> ReadBmpHeader(const unsigned char* bytes, std::size_t size);

// Whether the pixels are run-length coded.
bool BmpRunLengthCoded(const BmpHeader& header);

// Where Qt's reader reads the colour table: after the information header
// and the bit field masks that follow it.
std::uint64_t BmpTableStart(const BmpHeader& header);

// How many colours Qt's reader reads into its table: none for a picture of
// 16 bits a pixel or more.
std::uint64_t BmpTableColors(const BmpHeader& header);

// Bytes a colour of the table takes.
std::uint64_t BmpTableEntrySize(const BmpHeader& header);

// Where Qt's reader starts on the pixels: at the stated pixel offset, or
// right after the colour table when that offset points into the headers.
std::uint64_t BmpPixelStart(const BmpHeader& header);

}  // namespace hiyomi
