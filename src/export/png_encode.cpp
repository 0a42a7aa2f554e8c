#include "png_encode.h"

#include <QtGlobal>

#include <csetjmp>

#include <png.h>
#include <zlib.h>

namespace hiyomi {
namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void Flush(png_structp) {}

// Writes the rows of an RGB32 image. libpng reports a failure by jumping
// back to the jump point; nothing that needs destruction is made after it.
bool WritePng(png_structp png, png_infop info, const QImage& image) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The page's pixels are sRGB; the chunk says so, with the gamma and
  // chromaticities that readers without colour management take instead.
  png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
    png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                 static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
  }
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  // RGB32 keeps each pixel as the 32-bit value 0xffRRGGBB.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_set_bgr(png);
#else
  png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
  for (int y = 0; y < image.height(); ++y) png_write_row(png, image.constScanLine(y));
  png_write_end(png, info);
  return true;
}

}  // namespace

std::optional<QByteArray> EncodePng(const QImage& page) {
  const QImage image = page.format() == QImage::Format_RGB32 ? page : page.convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  QByteArray bytes;
  bool written = false;
  if (info != nullptr) {
    png_set_write_fn(png, &bytes, Append, Flush);
    written = WritePng(png, info, image);
  }
  png_destroy_write_struct(&png, &info);
  if (!written) return std::nullopt;
  return bytes;
}

}  // namespace hiyomi
