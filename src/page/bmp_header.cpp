/*
 * Reads the headers of a BMP from its first bytes and works out where the colour table and the
 * pixels begin. ReadBmpHeader fills a BmpHeader from little-endian fields at fixed offsets; the
 * other functions compute from that struct alone. BmpPixelStart builds on the table's start,
 * length and entry size, so a change to one of these can move the pixels as well.
 */
#include "bmp_header.h"

#include <algorithm>

namespace hiyomi {
namespace {

using Bytes = const unsigned char*;

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint64_t kMasksAt = kFileHeaderSize + 40;  // in a version 4 or 5 header

std::uint32_t ReadLittle16(Bytes p) { return p[0] | (p[1] << 8); }
// The top byte is made unsigned before the shift, since 0xFF moved up by 24 bits does not fit an
// int.
std::uint32_t ReadLittle32(Bytes p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24); }

bool TrueColor(const BmpHeader& header) {
  return header.bitCount == 16 || header.bitCount == 24 || header.bitCount == 32;
}

// Masks follow an information header of bit fields; a longer header holds them.
bool MasksAfterHeader(const BmpHeader& header) {
  return header.headerSize == kBmpInfoHeaderSize && header.compression == kBmpBitFields &&
         (header.bitCount == 16 || header.bitCount == 32);
}

}  // namespace

std::optional<BmpHeader> ReadBmpHeader(Bytes d, std::size_t n) {
  if (n < kFileHeaderSize + kBmpCoreHeaderSize) return std::nullopt;
  BmpHeader header;
  // Offsets from 0x80000000 on turn negative here, which BmpPixelStart takes as no offset at all.
  header.pixelsAt = static_cast<std::int32_t>(ReadLittle32(d + 10));
  header.headerSize = ReadLittle32(d + 14);
  // This short header has no compression, image size or colour count, so those fields keep their
  // defaults.
  if (header.headerSize == kBmpCoreHeaderSize) {
    header.width = ReadLittle16(d + 18);
    header.height = ReadLittle16(d + 20);
    header.planes = ReadLittle16(d + 22);
    header.bitCount = ReadLittle16(d + 24);
    return header;
  }
  if (n < kFileHeaderSize + kBmpInfoHeaderSize) return std::nullopt;
  header.width = static_cast<std::int32_t>(ReadLittle32(d + 18));
  header.height = static_cast<std::int32_t>(ReadLittle32(d + 22));
  header.topDown = header.height < 0;
  // The height is held in 64 bits, so even -2147483648 can be negated.
  if (header.topDown) header.height = -header.height;
  header.planes = ReadLittle16(d + 26);
  header.bitCount = ReadLittle16(d + 28);
  header.compression = ReadLittle32(d + 30);
  header.imageSize = ReadLittle32(d + 34);
  header.colorsUsed = ReadLittle32(d + 46);
  const bool masksInHeader = header.headerSize >= kBmpV4HeaderSize;
  if (masksInHeader || MasksAfterHeader(header)) {
    const std::size_t count = masksInHeader ? 4 : 3;
    // The masks begin at byte 54, so four of them need 70 bytes and three need 66.
    if (n < kMasksAt + 4 * count) return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) header.masks[i] = ReadLittle32(d + kMasksAt + 4 * i);
  }
  return header;
}

bool BmpRunLengthCoded(const BmpHeader& header) {
  return header.compression == kBmpRle8 || header.compression == kBmpRle4;
}

std::uint64_t BmpTableStart(const BmpHeader& header) {
  return kFileHeaderSize + header.headerSize + (MasksAfterHeader(header) ? 12 : 0);
}

std::uint64_t BmpTableColors(const BmpHeader& header) {
  if (TrueColor(header)) return 0;
  if (header.colorsUsed != 0) return header.colorsUsed;
  // 8 bits give 256 colours. The cap keeps the shift within 64 bits whatever bit count the file
  // states.
  return std::uint64_t{1} << std::min(header.bitCount, 32u);
}

std::uint64_t BmpTableEntrySize(const BmpHeader& header) { return header.headerSize == kBmpCoreHeaderSize ? 3 : 4; }

std::uint64_t BmpPixelStart(const BmpHeader& header) {
  // With a 40-byte header, 8 bits and no stated colour count, the table runs from 54 to 54 + 256 *
  // 4 = 1078; a stated offset of 54 then gives 1078, while 1100 is kept.
  const std::uint64_t tableEnd = BmpTableStart(header) + BmpTableColors(header) * BmpTableEntrySize(header);
  if (header.pixelsAt < 0) return tableEnd;
  return std::max(static_cast<std::uint64_t>(header.pixelsAt), tableEnd);
}

}  // namespace hiyomi
