#include "dib_packer.h"

#include <cstring>

namespace hiyomi {

namespace {

constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetreAt96Dpi = 3780;

void PutLittleEndian(PackedDib& dib, std::size_t offset, std::size_t size, std::uint32_t value) {
  for (std::size_t i = 0; i < size; ++i) dib[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::optional<PackedDib> PackDib(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  const QImage pixels = image.convertToFormat(QImage::Format_BGR888);
  const auto width = static_cast<std::size_t>(pixels.width());
  const auto height = static_cast<std::size_t>(pixels.height());
  const std::size_t rowBytes = width * 3;
  const std::size_t stride = (rowBytes + 3) / 4 * 4;
  const std::size_t imageSize = stride * height;

  PackedDib dib(kInfoHeaderSize + imageSize, 0);
  PutLittleEndian(dib, 0, 4, kInfoHeaderSize);
  PutLittleEndian(dib, 4, 4, static_cast<std::uint32_t>(width));
  PutLittleEndian(dib, 8, 4, static_cast<std::uint32_t>(height));  // positive: bottom-up rows
  PutLittleEndian(dib, 12, 2, 1);                                   // planes
  PutLittleEndian(dib, 14, 2, 24);                                  // bits per pixel
  PutLittleEndian(dib, 16, 4, 0);                                   // BI_RGB
  PutLittleEndian(dib, 20, 4, static_cast<std::uint32_t>(imageSize));
  PutLittleEndian(dib, 24, 4, kPixelsPerMetreAt96Dpi);
  PutLittleEndian(dib, 28, 4, kPixelsPerMetreAt96Dpi);

  std::uint8_t* rows = dib.data() + kInfoHeaderSize;
  for (std::size_t y = 0; y < height; ++y) {
    const uchar* source = pixels.constScanLine(static_cast<int>(height - 1 - y));
    std::memcpy(rows + y * stride, source, rowBytes);
  }
  return dib;
}

}  // namespace hiyomi
