#include "bitmap_file.h"

namespace hiyomi {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBitFields = 3;

// Reads a little-endian field of size bytes at offset; the bytes that lie
// beyond the block read as 0.
std::uint32_t ReadField(const PackedDib& dib, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (offset + i < dib.size()) value |= static_cast<std::uint32_t>(dib[offset + i]) << (8 * i);
  }
  return value;
}

void PutField(std::array<std::uint8_t, kFileHeaderSize>& header, std::size_t offset, std::size_t size,
              std::uint32_t value) {
  for (std::size_t i = 0; i < size; ++i) header[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::uint32_t BitmapPixelOffset(const PackedDib& dib) {
  const std::uint32_t headerSize = ReadField(dib, 0, 4);
  const std::uint32_t bitCount = ReadField(dib, 14, 2);
  const std::uint32_t compression = ReadField(dib, 16, 4);
  const std::uint32_t coloursUsed = ReadField(dib, 32, 4);

  std::uint32_t tableEntries = 0;
  if (coloursUsed != 0) {
    tableEntries = coloursUsed;
  } else if (bitCount >= 1 && bitCount <= 8) {
    tableEntries = 1u << bitCount;
  }
  const std::uint32_t masks = (headerSize == kInfoHeaderSize && compression == kBitFields) ? 12 : 0;
  // The file header stores 32 bits; the sum wraps as that field does.
  return static_cast<std::uint32_t>(kFileHeaderSize) + headerSize + 4 * tableEntries + masks;
}

std::array<std::uint8_t, 14> BitmapFileHeader(const PackedDib& dib) {
  std::array<std::uint8_t, kFileHeaderSize> header{};
  header[0] = 'B';
  header[1] = 'M';
  PutField(header, 2, 4, static_cast<std::uint32_t>(dib.size() + kFileHeaderSize));
  PutField(header, 10, 4, BitmapPixelOffset(dib));
  return header;
}

std::string BitmapFileBytes(const PackedDib& dib) {
  const std::array<std::uint8_t, kFileHeaderSize> header = BitmapFileHeader(dib);
  std::string bytes;
  bytes.reserve(header.size() + dib.size());
  bytes.append(header.begin(), header.end());
  bytes.append(dib.begin(), dib.end());
  return bytes;
}

FileWriteResult StoreBitmapFile(const std::string& name, const std::optional<PackedDib>& dib) {
  if (!dib) return {false, "画像がありません: " + name};
  return ReplaceFileContents(name, BitmapFileBytes(*dib));
}

bool WriteBitmapFile(std::string name, const std::optional<PackedDib>& dib) {
  return StoreBitmapFile(name, dib).ok;
}

}  // namespace hiyomi
