/*
 * Turns a QImage into the bytes of a 24-bit DIB in one contiguous block. The image is first
 * brought to 32-bit RGB, so that a single loop can read every source; then the header is filled in
 * and the rows are copied from the bottom up. PackDib wraps PackDibInto with a fresh buffer.
 */
#include "dib_packer.h"

#include <cstring>

namespace hiyomi {

namespace {

constexpr std::size_t kInfoHeaderSize = 40;
// 96 dots per inch / 0.0254 metres per inch = 3779.5, rounded up.
constexpr std::uint32_t kPixelsPerMetreAt96Dpi = 3780;

// Shifting by value rather than copying memory gives the same byte order on any host: 3780
// (0x0EC4) in 4 bytes becomes C4 0E 00 00.
void PutLittleEndian(std::uint8_t* out, std::size_t size, std::uint32_t value) {
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

bool PackDibInto(const QImage& image, PackedDib& dib) {
  if (image.isNull()) return false;
  const QImage pixels = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  const auto width = static_cast<std::size_t>(pixels.width());
  const auto height = static_cast<std::size_t>(pixels.height());
  const std::size_t rowBytes = width * 3;
  // Rounds up to a multiple of 4: a width of 5 gives 15 bytes of pixels and a stride of 16; a
  // width of 4 gives 12 and stays 12.
  const std::size_t stride = (rowBytes + 3) / 4 * 4;
  const std::size_t imageSize = stride * height;

  dib.resize(kInfoHeaderSize + imageSize);
  std::uint8_t* header = dib.data();
  // A reused buffer still holds the previous page, so the header is cleared first; the fields not
  // set below, such as the colour counts, stay 0.
  std::memset(header, 0, kInfoHeaderSize);
  PutLittleEndian(header + 0, 4, kInfoHeaderSize);
  PutLittleEndian(header + 4, 4, static_cast<std::uint32_t>(width));
  PutLittleEndian(header + 8, 4, static_cast<std::uint32_t>(height));  // positive: bottom-up rows
  PutLittleEndian(header + 12, 2, 1);                                   // planes
  PutLittleEndian(header + 14, 2, 24);                                  // bits per pixel
  PutLittleEndian(header + 16, 4, 0);                                   // BI_RGB
  PutLittleEndian(header + 20, 4, static_cast<std::uint32_t>(imageSize));
  PutLittleEndian(header + 24, 4, kPixelsPerMetreAt96Dpi);
  PutLittleEndian(header + 28, 4, kPixelsPerMetreAt96Dpi);

  std::uint8_t* row = dib.data() + kInfoHeaderSize;
  for (std::size_t y = 0; y < height; ++y, row += stride) {
    const auto* source = reinterpret_cast<const QRgb*>(pixels.constScanLine(static_cast<int>(height - 1 - y)));
    std::uint8_t* out = row;
    for (std::size_t x = 0; x < width; ++x) {
      *out++ = static_cast<std::uint8_t>(qBlue(source[x]));
      *out++ = static_cast<std::uint8_t>(qGreen(source[x]));
      *out++ = static_cast<std::uint8_t>(qRed(source[x]));
    }
    // Clears 0 to 3 padding bytes, which in a reused buffer could hold old pixels.
    std::memset(out, 0, stride - rowBytes);
  }
  return true;
}

std::optional<PackedDib> PackDib(const QImage& image) {
  PackedDib dib;
  if (!PackDibInto(image, dib)) return std::nullopt;
  return dib;
}

}  // namespace hiyomi
