/*
 * Puts a file header in front of a packed DIB and writes both as one bitmap file. The header is
 * worked out from the DIB's own fields, and the writing functions build on one another: staging
 * joins the two parts, storing commits them.
 */
#include "bitmap_file.h"

namespace hiyomi {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBitFields = 3;

// Reads a little-endian field of size bytes at offset; the bytes that lie
// beyond the block read as 0.
std::uint32_t ReadField(ByteView dib, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // The lowest byte comes first: the bytes 36 04 in hexadecimal read as 0x0436, which is 1078.
    if (offset + i < dib.size()) value |= static_cast<std::uint32_t>(dib[offset + i]) << (8 * i);
  }
  return value;
}

void PutField(std::array<std::uint8_t, kBitmapFileHeaderSize>& header, std::size_t offset, std::size_t size,
              std::uint32_t value) {
  for (std::size_t i = 0; i < size; ++i) header[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::uint32_t BitmapPixelOffset(ByteView dib) {
  const std::uint32_t headerSize = ReadField(dib, 0, 4);
  const std::uint32_t bitCount = ReadField(dib, 14, 2);
  const std::uint32_t compression = ReadField(dib, 16, 4);
  const std::uint32_t coloursUsed = ReadField(dib, 32, 4);

  std::uint32_t tableEntries = 0;
  // A stated colour count wins; otherwise depths up to 8 bits have a full table, 256 entries at 8
  // bits.
  if (coloursUsed != 0) {
    tableEntries = coloursUsed;
  } else if (bitCount >= 1 && bitCount <= 8) {
    tableEntries = 1u << bitCount;
  }
  // Only the 40-byte header is followed by three separate 4-byte masks. An 8-bit DIB with that
  // header and no colour count gives 14 + 40 + 4 * 256 + 0 = 1078.
  const std::uint32_t masks = (headerSize == kInfoHeaderSize && compression == kBitFields) ? 12 : 0;
  // The file header stores 32 bits; the sum wraps as that field does.
  return static_cast<std::uint32_t>(kBitmapFileHeaderSize) + headerSize + 4 * tableEntries + masks;
}

std::array<std::uint8_t, kBitmapFileHeaderSize> BitmapFileHeader(ByteView dib) {
  // Starts zeroed, so bytes 6 to 9, which are not set below, stay 0.
  std::array<std::uint8_t, kBitmapFileHeaderSize> header{};
  header[0] = 'B';
  header[1] = 'M';
  PutField(header, 2, 4, static_cast<std::uint32_t>(dib.size() + kBitmapFileHeaderSize));
  PutField(header, 10, 4, BitmapPixelOffset(dib));
  return header;
}

StagedFile StageBitmapFile(const std::string& name, ByteView dib) {
  const std::array<std::uint8_t, kBitmapFileHeaderSize> header = BitmapFileHeader(dib);
  return StageOutputFile(name, {ByteView(header), dib});
}

FileWriteResult StoreBitmapFile(const std::string& name, ByteView dib) { return StageBitmapFile(name, dib).Commit(); }

bool WriteBitmapFile(std::string name, const std::optional<PackedDib>& dib) {
  // Without a DIB no file is staged, so one already there is left as it is.
  if (!dib) return false;
  return StoreBitmapFile(name, *dib).ok;
}

}  // namespace hiyomi
