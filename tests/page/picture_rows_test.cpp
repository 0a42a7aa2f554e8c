#include "page/bmp_rows.h"
#include "page/png_rows.h"
#include "page/ppm_rows.h"
#include "page/tiff_bands.h"
#include "page/tiff_rows.h"
#include "page/webp_decode.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRectF>
#include <QTemporaryDir>

#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "page/month_page.h"
#include "page/picture_colour.h"
#include "page/picture_decode.h"
#include "page/picture_resample.h"

namespace hiyomi {
namespace {

// A picture whose colours and alpha change from pixel to pixel, at 16 bits
// a channel so that deep files hold values between the 8-bit steps.
QImage DeepPattern(int width, int height, bool alpha) {
  QImage image(width, height, alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto channel = [](int v) { return static_cast<quint16>((v * 7919) % 65536); };
      image.setPixelColor(x, y, QColor::fromRgba64(channel(x * 131 + y), channel(y * 257 + 3 * x), channel(x * y + 11),
                                                   alpha ? channel(x * 97 + y * 61 + 20000) : 65535));
    }
  }
  return image;
}

QByteArray Written(const QImage& image, const char* format, QImageIOHandler::Transformations turn = {},
                   int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setTransformation(turn);
  writer.setQuality(quality);
  EXPECT_TRUE(writer.write(image));
  return bytes;
}

void AppendBytes(png_structp png, png_bytep data, std::size_t length) {
  static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// How a PNG written by libpng is laid out beyond its pixels: what Qt's
// writer does not make.
struct PngLayout {
  int interlace = PNG_INTERLACE_NONE;
  double fileGamma = 0.0;  // none without
  bool displayP3 = false;  // chromaticities of Display P3 in cHRM
};

// An RGBA PNG of 8 bits a channel.
QByteArray LibpngWritten(const QImage& picture, PngLayout layout) {
  const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
  QByteArray bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &bytes, AppendBytes, nullptr);
  png_set_IHDR(png, info, png_uint_32(rgba.width()), png_uint_32(rgba.height()), 8, PNG_COLOR_TYPE_RGBA,
               layout.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (layout.fileGamma > 0.0) png_set_gAMA(png, info, layout.fileGamma);
  if (layout.displayP3) png_set_cHRM(png, info, 0.3127, 0.3290, 0.680, 0.320, 0.265, 0.690, 0.150, 0.060);
  std::vector<png_bytep> rows(std::size_t(rgba.height()));
  for (int y = 0; y < rgba.height(); ++y) rows[std::size_t(y)] = const_cast<png_bytep>(rgba.constScanLine(y));
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// How a TIFF written by libtiff lays out its samples, in the layouts Qt's
// writer does not make.
struct TiffLayout {
  std::uint16_t photometric = PHOTOMETRIC_RGB;
  std::uint16_t samples = 3;
  std::uint16_t bits = 8;
  std::uint16_t extra = 0;  // the extra sample's meaning, with one more sample than the colours
  bool planar = false;
  std::uint32_t tileSide = 0;  // strips without
  std::uint32_t rowsPerStrip = 8;
  std::uint16_t compression = COMPRESSION_NONE;
  std::uint16_t orientation = ORIENTATION_TOPLEFT;
};

// A sample of the pattern, of `bits` bits.
int PatternSample(int x, int y, int sample, int bits) { return ((x * 37 + y * 91 + sample * 53) * 7919 / 13) & ((1 << bits) - 1); }

void SetTiffTags(TIFF* tiff, QSize size, const TiffLayout& layout) {
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(size.width()));
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(size.height()));
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samples);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bits);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.photometric);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, layout.planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, layout.orientation);
  if (layout.extra != 0) TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &layout.extra);
  if (layout.photometric == PHOTOMETRIC_YCBCR) TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
  if (layout.photometric == PHOTOMETRIC_PALETTE) {
    static std::vector<std::uint16_t> red, green, blue;
    const int colours = 1 << layout.bits;
    red.resize(std::size_t(colours));
    green.resize(red.size());
    blue.resize(red.size());
    for (int i = 0; i < colours; ++i) {
      red[std::size_t(i)] = std::uint16_t(((i * 73) & 255) << 8);
      green[std::size_t(i)] = std::uint16_t(((i * 151) & 255) * 257);
      blue[std::size_t(i)] = std::uint16_t((i * 40503) & 65535);
    }
    TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
  }
  if (layout.tileSide != 0) {
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, layout.tileSide);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, layout.tileSide);
  } else {
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, layout.rowsPerStrip);
  }
}

// Packs the pattern's samples of `plane` (every sample when they are
// interleaved) for the pixels of `rect` into `into`, a row after another.
void PackPattern(const TiffLayout& layout, QRect rect, int plane, std::vector<std::uint8_t>& into) {
  std::fill(into.begin(), into.end(), 0);
  const int perPixel = layout.planar ? 1 : layout.samples;
  const std::size_t rowBits = std::size_t(rect.width()) * perPixel * layout.bits;
  for (int y = 0; y < rect.height(); ++y) {
    for (int x = 0; x < rect.width(); ++x) {
      for (int s = 0; s < perPixel; ++s) {
        const int value = PatternSample(rect.x() + x, rect.y() + y, layout.planar ? plane : s, layout.bits);
        const std::size_t bit = y * ((rowBits + 7) / 8 * 8) + (std::size_t(x) * perPixel + s) * layout.bits;
        for (int b = 0; b < layout.bits; ++b) {
          if (value & (1 << (layout.bits - 1 - b))) into[(bit + b) / 8] |= std::uint8_t(0x80 >> ((bit + b) % 8));
        }
      }
    }
  }
}

// A TIFF written by libtiff whose samples are a pattern, big-endian bit
// order within bytes as the format stores them.
QByteArray LibtiffWritten(QSize size, const TiffLayout& layout) {
  const QTemporaryDir folder;
  const QByteArray path = folder.filePath("made.tif").toLocal8Bit();
  TIFF* tiff = TIFFOpen(path.constData(), "w");
  SetTiffTags(tiff, size, layout);
  const int planes = layout.planar ? layout.samples : 1;
  if (layout.tileSide != 0) {
    std::vector<std::uint8_t> tile(std::size_t(TIFFTileSize(tiff)));
    const int side = int(layout.tileSide);
    for (int plane = 0; plane < planes; ++plane) {
      for (int y = 0; y < size.height(); y += side) {
        for (int x = 0; x < size.width(); x += side) {
          PackPattern(layout, QRect(x, y, side, side), plane, tile);
          TIFFWriteTile(tiff, tile.data(), std::uint32_t(x), std::uint32_t(y), 0, std::uint16_t(plane));
        }
      }
    }
  } else {
    std::vector<std::uint8_t> strip(std::size_t(TIFFStripSize(tiff)));
    const int rows = int(layout.rowsPerStrip);
    for (int plane = 0; plane < planes; ++plane) {
      for (int y = 0; y < size.height(); y += rows) {
        const int height = std::min(rows, size.height() - y);
        PackPattern(layout, QRect(0, y, size.width(), height), plane, strip);
        TIFFWriteEncodedStrip(tiff, TIFFComputeStrip(tiff, std::uint32_t(y), std::uint16_t(plane)), strip.data(),
                              tmsize_t(TIFFVStripSize(tiff, std::uint32_t(height))));
      }
    }
  }
  TIFFClose(tiff);
  QFile file(QString::fromLocal8Bit(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// Qt reads some opaque layouts (CMYK) into an image with an alpha channel
// that every pixel fills; drawn, it is the picture without one, as the own
// reader gives it.
QImage WithoutUnusedAlpha(const QImage& image) {
  if (!image.hasAlphaChannel()) return image;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 255) return image;
    }
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage Painted(const QImage& image) {
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

// The largest difference of a channel between two images of one size.
int Difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return 256;
  int most = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return most;
}

// For print: the picture's middle reduced by the filter to fill a box.
PictureNeed PrintNeed() {
  PictureNeed need = OwnSizeNeed(std::vector{QPoint(0, 0)});
  need.fit = PictureFit::Cover;
  need.box = QSize(6, 6);
  need.dpi = 2 * kPageDpi;
  return need;
}

struct RowsCase {
  std::string name;
  std::function<QByteArray()> bytes;
  std::function<bool(const QByteArray&)> ownReaderTakes;
  int tolerance;  // the most a channel may differ from Qt's reading
};

std::function<bool(const QByteArray&)> Opens(OpenedRows (*open)(const PictureBytes&)) {
  return [open](const QByteArray& bytes) { return open(bytes).rows != nullptr; };
}

void PrintTo(const RowsCase& c, std::ostream* out) { *out << c.name; }

class OwnReaders : public testing::TestWithParam<RowsCase> {};

// Each file is taken by its own reader and drawn as Qt's reading of it is
// drawn, whole for the screen and reduced for print, in sRGB from the
// colour space Qt declares for it.
TEST_P(OwnReaders, DrawAsQtsReadingIs) {
  const RowsCase& c = GetParam();
  const QByteArray bytes = c.bytes();
  ASSERT_TRUE(c.ownReaderTakes(bytes));

  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QImage read = reader.read();
  const auto whole = DecodePicture(bytes, std::nullopt);
  ASSERT_TRUE(whole);
  const QImage qts = whole->picture.hasAlphaChannel() ? read : WithoutUnusedAlpha(read);
  ASSERT_FALSE(qts.isNull());
  const QByteArray profile = DeclaredProfile(qts);

  const QImage qtsWhole = ConvertToSrgb(Painted(qts), profile);
  EXPECT_LE(Difference(whole->picture, qtsWhole), c.tolerance);
  const auto part = DecodePicture(bytes, std::vector{QPoint(-7, -5)});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->offset, QPoint(7, 5));
  EXPECT_LE(Difference(part->picture, qtsWhole.copy(QRect(part->offset, part->picture.size()))), c.tolerance);

  const PictureDecodeResult print = DecodePictureFor(bytes, PrintNeed());
  ASSERT_TRUE(print.picture) << print.error;
  ASSERT_LT(print.picture->picture.width(), print.picture->sourceSize.width());
  const DecodedPicture& drawn = *print.picture;
  const QImage reduced = ResamplePicture(qts, QRectF(QRect(drawn.offset, drawn.sourceSize)), drawn.picture.size());
  EXPECT_LE(Difference(print.picture->picture, ConvertToSrgb(reduced, profile)), c.tolerance);
}

QImage Quarters() {
  QImage image = DeepPattern(36, 24, false).convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 18; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
  }
  return image;
}

QImage Palette() {
  QImage image(30, 20, QImage::Format_Indexed8);
  image.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 128, 255, 128), qRgba(10, 200, 30, 0), qRgba(90, 90, 90, 255)});
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) image.setPixel(x, y, uint((x + y * 3) % 4));
  }
  return image;
}

// A picture whose colours and alpha change smoothly, as lossy coding keeps
// them.
QImage Smooth(int width, int height, bool alpha) {
  QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, qRgba(x * 255 / width, y * 255 / height, (x + y) * 255 / (width + height),
                                 alpha ? 255 - x * 200 / width : 255));
    }
  }
  return image;
}

// Qt's WebP writer codes losslessly above this quality.
constexpr int kLossless = 101;

QImage WithDisplayP3(QImage image) {
  image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
  return image;
}

// A binary PPM with a comment in its header and samples up to `largest`,
// of two bytes each above 255.
QByteArray HandMadePpm(int width, int height, int largest) {
  QByteArray bytes = "P6\n# made by hand\n" + QByteArray::number(width) + " " + QByteArray::number(height) + "\n" +
                     QByteArray::number(largest) + "\n";
  for (int i = 0; i < width * height * 3; ++i) {
    const int value = (i * 7919) % (largest + 1);
    if (largest > 255) bytes.append(char(value >> 8));
    bytes.append(char(value & 0xFF));
  }
  return bytes;
}

// A PBM, PGM or PPM written as text ('1' to '3'), with comments and lines
// of uneven length between the samples.
QByteArray HandMadeTextPnm(char kind, int width, int height, int largest) {
  QByteArray bytes = QByteArray("P") + kind + "\n# made by hand\n" + QByteArray::number(width) + " " +
                     QByteArray::number(height) + "\n";
  if (kind != '1') bytes += QByteArray::number(largest) + "\n";
  const int samples = width * height * (kind == '3' ? 3 : 1);
  for (int i = 0; i < samples; ++i) {
    const int value = kind == '1' ? (i * 7 + i / width) % 3 == 0 : (i * 7919) % (largest + 1);
    bytes += QByteArray::number(value);
    bytes += i % 17 == 16 ? "\n" : " ";
    if (i % 101 == 100) bytes += "\n# a comment between samples\n";
  }
  return bytes;
}

QImage Bitmap() {
  QImage image(37, 20, QImage::Format_Mono);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, uint((x * y + x) % 3 == 0));
  }
  return image;
}

void AppendLittleEndian(QByteArray& bytes, quint32 value, int size) {
  for (int i = 0; i < size; ++i) bytes.append(char((value >> (8 * i)) & 0xFF));
}

// How a hand-made BMP is laid out.
struct BmpLayout {
  int bits = 32;
  quint32 compression = 0;  // 0 as they are, 3 bit fields
  quint32 headerSize = 40;
  // Red, green, blue and alpha in a version 4 or 5 header; the first three
  // follow an information header of bit fields.
  std::array<quint32, 4> masks{};
  int colors = 0;  // entries of the colour table
  bool topDown = false;
};

// A BMP whose pixel bytes (and colour table) run through all values, so
// that each layout's channels, alpha and indices take many.
QByteArray HandMadeBmp(int width, int height, const BmpLayout& layout) {
  QByteArray info;
  AppendLittleEndian(info, layout.headerSize, 4);
  AppendLittleEndian(info, quint32(width), 4);
  AppendLittleEndian(info, quint32(layout.topDown ? -height : height), 4);
  AppendLittleEndian(info, 1, 2);
  AppendLittleEndian(info, quint32(layout.bits), 2);
  AppendLittleEndian(info, layout.compression, 4);
  for (int field = 0; field < 3; ++field) AppendLittleEndian(info, 0, 4);  // image size and resolution unstated
  AppendLittleEndian(info, quint32(layout.colors), 4);
  AppendLittleEndian(info, 0, 4);
  if (layout.headerSize > 40) {
    for (quint32 mask : layout.masks) AppendLittleEndian(info, mask, 4);
    info.append(QByteArray(qsizetype(layout.headerSize) - info.size(), '\0'));
  } else if (layout.compression == 3) {
    for (int i = 0; i < 3; ++i) AppendLittleEndian(info, layout.masks[std::size_t(i)], 4);
  }
  for (int i = 0; i < layout.colors * 4; ++i) info.append(char(i * 37 + 11));
  const int stride = (width * layout.bits + 31) / 32 * 4;
  QByteArray bytes("BM");
  AppendLittleEndian(bytes, quint32(14 + info.size() + stride * height), 4);
  AppendLittleEndian(bytes, 0, 4);
  AppendLittleEndian(bytes, quint32(14 + info.size()), 4);
  bytes += info;
  for (int i = 0; i < stride * height; ++i) bytes.append(char((i * 7919 + i / 5) % 256));
  return bytes;
}

// The same arithmetic on the same 8-bit pixels: a PNG of 8 bits a channel
// comes out bit for bit as Qt's reading of it does.
INSTANTIATE_TEST_SUITE_P(
    Files, OwnReaders,
    testing::Values(
        RowsCase{"png_rgba8", [] { return Written(DeepPattern(48, 32, true).convertToFormat(QImage::Format_ARGB32), "png"); },
                 Opens(OpenPngRows), 0},
        RowsCase{"png_rgb8", [] { return Written(DeepPattern(48, 32, false).convertToFormat(QImage::Format_RGB32), "png"); },
                 Opens(OpenPngRows), 0},
        // Colours beyond sRGB next to black map steeply, so that a step of
        // rounding in the 8-bit input moves them by several.
        RowsCase{"png16_alpha_icc", [] { return Written(WithDisplayP3(DeepPattern(48, 32, true)), "png"); }, Opens(OpenPngRows), 10},
        RowsCase{"png16_alpha", [] { return Written(DeepPattern(48, 32, true), "png"); }, Opens(OpenPngRows), 1},
        RowsCase{"png_interlaced", [] { return LibpngWritten(DeepPattern(37, 23, true), {PNG_INTERLACE_ADAM7}); },
                 Opens(OpenPngRows), 0},
        RowsCase{"png_gamma", [] { return LibpngWritten(DeepPattern(40, 30, false), {.fileGamma = 1 / 1.8}); },
                 Opens(OpenPngRows), 0},
        RowsCase{"png_gamma_primaries",
                 [] { return LibpngWritten(DeepPattern(40, 30, false), {.fileGamma = 1 / 2.2, .displayP3 = true}); },
                 Opens(OpenPngRows), 0},
        RowsCase{"png_grey", [] { return Written(DeepPattern(40, 30, false).convertToFormat(QImage::Format_Grayscale8), "png"); },
                 Opens(OpenPngRows), 0},
        RowsCase{"png_palette", [] { return Written(Palette(), "png"); }, Opens(OpenPngRows), 0},
        RowsCase{"tiff_rgb8", [] { return Written(DeepPattern(48, 32, false).convertToFormat(QImage::Format_RGB32), "tiff"); },
                 Opens(OpenTiffRows), 0},
        RowsCase{"tiff16_alpha", [] { return Written(DeepPattern(48, 32, true), "tiff"); }, Opens(OpenTiffRows), 1},
        RowsCase{"tiff16_grey", [] { return Written(DeepPattern(40, 30, false).convertToFormat(QImage::Format_Grayscale16), "tiff"); },
                 Opens(OpenTiffRows), 1},
        RowsCase{"tiff_turned", [] { return Written(Quarters(), "tiff", QImageIOHandler::TransformationRotate90); },
                 Opens(OpenTiffRows), 1},
        RowsCase{"tiff_mirrored", [] { return Written(Quarters(), "tiff", QImageIOHandler::TransformationMirror); },
                 Opens(OpenTiffRows), 0},
        // Qt reads these layouts through libtiff's RGBA interface too.
        RowsCase{"tiff_tiled", [] { return LibtiffWritten(QSize(70, 50), {.tileSide = 32}); }, Opens(OpenTiffBands), 0},
        RowsCase{"tiff_tiled_turned",
                 [] { return LibtiffWritten(QSize(70, 50), {.tileSide = 32, .orientation = ORIENTATION_RIGHTTOP}); },
                 Opens(OpenTiffBands), 0},
        RowsCase{"tiff_tiled_alpha",
                 [] { return LibtiffWritten(QSize(40, 36), {.samples = 4, .extra = EXTRASAMPLE_UNASSALPHA, .tileSide = 16}); },
                 Opens(OpenTiffBands), 0},
        RowsCase{"tiff_planar", [] { return LibtiffWritten(QSize(45, 30), {.planar = true}); }, Opens(OpenTiffBands), 0},
        RowsCase{"tiff_cmyk", [] { return LibtiffWritten(QSize(45, 30), {.photometric = PHOTOMETRIC_SEPARATED, .samples = 4}); },
                 Opens(OpenTiffBands), 0},
        RowsCase{"tiff_palette4", [] { return LibtiffWritten(QSize(45, 30), {.photometric = PHOTOMETRIC_PALETTE, .samples = 1, .bits = 4}); },
                 Opens(OpenTiffBands), 0},
        RowsCase{"tiff_ycbcr_jpeg",
                 [] { return LibtiffWritten(QSize(64, 48), {.photometric = PHOTOMETRIC_YCBCR, .rowsPerStrip = 16, .compression = COMPRESSION_JPEG}); },
                 Opens(OpenTiffBands), 0},
        // Qt reads these itself, to the same colours.
        RowsCase{"tiff_palette8", [] { return LibtiffWritten(QSize(45, 30), {.photometric = PHOTOMETRIC_PALETTE, .samples = 1}); },
                 Opens(OpenTiffBands), 0},
        RowsCase{"tiff16_tiled", [] { return LibtiffWritten(QSize(70, 50), {.bits = 16, .tileSide = 32}); },
                 Opens(OpenTiffBands), 0},
        RowsCase{"tiff_bilevel",
                 [] { return LibtiffWritten(QSize(45, 30), {.photometric = PHOTOMETRIC_MINISWHITE, .samples = 1, .bits = 1}); },
                 Opens(OpenTiffBands), 0},
        RowsCase{"ppm_rgb8", [] { return Written(DeepPattern(48, 32, false).convertToFormat(QImage::Format_RGB32), "ppm"); },
                 Opens(OpenPpmRows), 0},
        RowsCase{"pgm_grey", [] { return Written(DeepPattern(40, 30, false).convertToFormat(QImage::Format_Grayscale8), "pgm"); },
                 Opens(OpenPpmRows), 0},
        RowsCase{"ppm_largest_100", [] { return HandMadePpm(40, 30, 100); }, Opens(OpenPpmRows), 1},
        RowsCase{"ppm16_largest_1000", [] { return HandMadePpm(40, 30, 1000); }, Opens(OpenPpmRows), 1},
        RowsCase{"ppm_text", [] { return HandMadeTextPnm('3', 40, 30, 255); }, Opens(OpenPpmRows), 0},
        RowsCase{"ppm_text_largest_1000", [] { return HandMadeTextPnm('3', 40, 30, 1000); }, Opens(OpenPpmRows), 1},
        RowsCase{"pgm_text", [] { return HandMadeTextPnm('2', 40, 30, 200); }, Opens(OpenPpmRows), 1},
        RowsCase{"pbm_text", [] { return HandMadeTextPnm('1', 40, 30, 1); }, Opens(OpenPpmRows), 0},
        RowsCase{"pbm", [] { return Written(Bitmap(), "pbm"); }, Opens(OpenPpmRows), 0},
        RowsCase{"webp_lossless",
                 [] { return Written(DeepPattern(48, 32, false).convertToFormat(QImage::Format_RGB32), "webp", {}, kLossless); },
                 IsStillWebp, 0},
        // libwebp premultiplies alpha rounding otherwise than Qt.
        RowsCase{"webp_lossless_alpha",
                 [] { return Written(DeepPattern(48, 32, true).convertToFormat(QImage::Format_ARGB32), "webp", {}, kLossless); },
                 IsStillWebp, 1},
        RowsCase{"webp_icc",
                 [] {
                   return Written(WithDisplayP3(DeepPattern(48, 32, false).convertToFormat(QImage::Format_RGB32)), "webp", {},
                                  kLossless);
                 },
                 IsStillWebp, 0},
        // A part is decoded from an even column and row, whose colour is
        // upsampled at the part's edge rather than from beyond it.
        RowsCase{"webp_lossy", [] { return Written(Smooth(49, 33, false), "webp", {}, 80); }, IsStillWebp, 3},
        RowsCase{"webp_lossy_alpha", [] { return Written(Smooth(49, 33, true), "webp", {}, 80); }, IsStillWebp, 3},
        // Qt writes 24 bits a pixel, or indices of 1, 4 or 8 bits.
        RowsCase{"bmp_rgb24", [] { return Written(DeepPattern(37, 23, false).convertToFormat(QImage::Format_RGB32), "bmp"); },
                 Opens(OpenBmpRows), 0},
        RowsCase{"bmp_palette8", [] { return Written(DeepPattern(37, 23, false).convertToFormat(QImage::Format_Grayscale8), "bmp"); },
                 Opens(OpenBmpRows), 0},
        RowsCase{"bmp_palette4", [] { return Written(Palette(), "bmp"); }, Opens(OpenBmpRows), 0},
        RowsCase{"bmp_bits1", [] { return Written(Quarters().convertToFormat(QImage::Format_Mono), "bmp"); }, Opens(OpenBmpRows), 0},
        RowsCase{"bmp_top_down", [] { return HandMadeBmp(37, 23, {.bits = 24, .topDown = true}); }, Opens(OpenBmpRows), 0},
        // The fourth byte is no alpha without an alpha mask.
        RowsCase{"bmp_rgb32", [] { return HandMadeBmp(37, 23, {}); }, Opens(OpenBmpRows), 0},
        RowsCase{"bmp_rgb32_alpha_mask",
                 [] { return HandMadeBmp(37, 23, {.headerSize = 124, .masks = {0xFF, 0xFF00, 0xFF0000, 0xFF000000}}); },
                 Opens(OpenBmpRows), 0},
        RowsCase{"bmp_rgb16", [] { return HandMadeBmp(37, 23, {.bits = 16, .topDown = true}); }, Opens(OpenBmpRows), 0},
        RowsCase{"bmp_bitfields32",
                 [] { return HandMadeBmp(37, 23, {.compression = 3, .masks = {0xFF, 0xFF00, 0xFF0000}}); }, Opens(OpenBmpRows), 0},
        RowsCase{"bmp_bitfields32_alpha",
                 [] { return HandMadeBmp(37, 23, {.compression = 3, .headerSize = 108, .masks = {0x7F000000, 0xFF00, 0x1F0, 0x3}}); },
                 Opens(OpenBmpRows), 0},
        RowsCase{"bmp_bitfields16",
                 [] { return HandMadeBmp(37, 23, {.bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}}); },
                 Opens(OpenBmpRows), 0},
        RowsCase{"bmp_bitfields16_alpha",
                 [] { return HandMadeBmp(37, 23, {.bits = 16, .compression = 3, .headerSize = 124, .masks = {0xF00, 0xF0, 0xF, 0xF000}}); },
                 Opens(OpenBmpRows), 0},
        // Indices beyond a short table, and a table after a version 5 header.
        RowsCase{"bmp_short_table", [] { return HandMadeBmp(37, 23, {.bits = 8, .headerSize = 124, .colors = 40}); },
                 Opens(OpenBmpRows), 0},
        RowsCase{"bmp_bits1_one_colour", [] { return HandMadeBmp(37, 23, {.bits = 1, .colors = 1}); }, Opens(OpenBmpRows), 0}),
    [](const testing::TestParamInfo<RowsCase>& info) { return info.param.name; });

// Qt misreads some deep layouts: of a planar file it takes the first plane
// only, of a tiled grey one the wrong bytes (and libtiff those of a tile cut
// at the right edge). Each is drawn as the same samples in interleaved
// strips are, 16 bits rounded to 8 as there (but for grey, whose libtiff
// takes the high byte).
TEST(OwnReaders, DeepLayoutsDrawAsTheirStripTwins) {
  struct Case {
    const char* name;
    TiffLayout layout;
    TiffLayout twin;
    int tolerance;
  };
  const TiffLayout grey = {.photometric = PHOTOMETRIC_MINISBLACK, .samples = 1, .bits = 16};
  TiffLayout greyTiled = grey;
  greyTiled.tileSide = 32;
  for (const Case& c : {Case{"planar", {.bits = 16, .planar = true}, {.bits = 16}, 0},
                        Case{"grey tiled", greyTiled, grey, 1}}) {
    const QByteArray bytes = LibtiffWritten(QSize(45, 30), c.layout);
    const QByteArray twin = LibtiffWritten(QSize(45, 30), c.twin);
    ASSERT_TRUE(OpenTiffBands(bytes).rows) << c.name;
    ASSERT_TRUE(OpenTiffRows(twin).rows) << c.name;
    for (const PictureNeed& need : {PrintNeed(), OwnSizeNeed(std::nullopt)}) {
      const PictureDecodeResult drawn = DecodePictureFor(bytes, need);
      const PictureDecodeResult drawnTwin = DecodePictureFor(twin, need);
      ASSERT_TRUE(drawn.picture && drawnTwin.picture) << c.name << drawn.error << drawnTwin.error;
      EXPECT_LE(Difference(drawn.picture->picture, drawnTwin.picture->picture), c.tolerance) << c.name;
    }
  }
}

// A grey TIFF of one uncompressed strip, or one tile of sides rounded up to
// 16, that follows its directory, as cameras and scanners lay them out.
QByteArray DirectoryFirstTiff(int width, int height, bool tiled = false) {
  const int tileWidth = (width + 15) / 16 * 16, tileHeight = (height + 15) / 16 * 16;
  const quint32 dataSize = quint32(tiled ? tileWidth * tileHeight : width * height);
  std::vector<std::array<quint32, 3>> entries = {{256, 4, quint32(width)}, {257, 4, quint32(height)}, {258, 3, 8},
                                                 {259, 3, 1}, {262, 3, 1}};
  const quint32 offsetTag = tiled ? 324 : 273;
  if (tiled) {
    entries.insert(entries.end(), {{277, 3, 1}, {322, 3, quint32(tileWidth)}, {323, 3, quint32(tileHeight)},
                                   {324, 4, 0}, {325, 4, dataSize}});
  } else {
    entries.insert(entries.end(), {{273, 4, 0}, {277, 3, 1}, {278, 4, quint32(height)}, {279, 4, dataSize}});
  }
  const quint32 dataAt = quint32(8 + 2 + entries.size() * 12 + 4);
  QByteArray bytes("II*\0", 4);
  AppendLittleEndian(bytes, 8, 4);
  AppendLittleEndian(bytes, quint32(entries.size()), 2);
  for (const auto& [tag, type, value] : entries) {
    AppendLittleEndian(bytes, tag, 2);
    AppendLittleEndian(bytes, type, 2);
    AppendLittleEndian(bytes, 1, 4);
    AppendLittleEndian(bytes, tag == offsetTag ? dataAt : value, 4);
  }
  AppendLittleEndian(bytes, 0, 4);
  for (quint32 i = 0; i < dataSize; ++i) bytes.append(char(i * 7));
  return bytes;
}

// A file that ends early, or whose compressed pixels are damaged, is an
// error that says so, for print as for the screen.
TEST(OwnReaders, CutShortAndDamagedFilesAreErrors) {
  const QByteArray png = Written(DeepPattern(60, 40, true), "png");
  const QByteArray tiff = Written(DeepPattern(60, 40, true), "tiff");
  QByteArray damaged = png;
  const qsizetype data = damaged.indexOf("IDAT") + 4;
  for (qsizetype i = data + 2; i < data + 40; ++i) damaged[i] = char(0xA5);

  struct Case {
    const char* name;
    QByteArray bytes;
    std::string error;
  };
  const QByteArray ppm = Written(DeepPattern(60, 40, false).convertToFormat(QImage::Format_RGB32), "ppm");
  const QByteArray lossless = Written(DeepPattern(60, 40, true), "webp", {}, kLossless);
  const QByteArray lossy = Written(Smooth(60, 40, false), "webp", {}, 80);
  const QByteArray bmp = Written(DeepPattern(60, 40, false).convertToFormat(QImage::Format_RGB32), "bmp");
  const QByteArray topDownBmp = HandMadeBmp(60, 40, {.bits = 24, .topDown = true});
  const QByteArray paletteBmp = HandMadeBmp(60, 40, {.bits = 8, .colors = 200});
  const QByteArray strips = DirectoryFirstTiff(60, 40);
  ASSERT_TRUE(OpenTiffRows(strips).rows);
  const QByteArray text = HandMadeTextPnm('3', 60, 40, 255);
  QByteArray badSample = text;
  badSample[badSample.size() - 300] = 'x';
  const QByteArray tile = DirectoryFirstTiff(60, 40, true);
  ASSERT_TRUE(OpenTiffBands(tile).rows);
  // The first tile's compressed samples, after the 8 bytes of the header.
  QByteArray damagedTiles = LibtiffWritten(QSize(70, 50), {.tileSide = 32, .compression = COMPRESSION_ADOBE_DEFLATE});
  for (qsizetype i = 8 + 2; i < 8 + 200; ++i) damagedTiles[i] = char(0xA5);
  for (const Case& c : {Case{"png", png.left(png.size() - 200), "the file is cut short"},
                        Case{"tiff", strips.left(strips.size() - 1000), "the file is cut short"},
                        Case{"tiff without its directory", tiff.left(tiff.size() * 2 / 3), "cannot read the picture: "},
                        Case{"tiled tiff", tile.left(tile.size() - 1000), "the file is cut short"},
                        Case{"tiled tiff damaged", damagedTiles, "cannot read the picture: "},
                        Case{"png damaged", damaged, "cannot read the picture: "},
                        Case{"ppm", ppm.left(ppm.size() - 500), "the file is cut short"},
                        Case{"ppm text", text.left(text.size() - 50), "the file is cut short"},
                        Case{"ppm text with a letter", badSample, "cannot read the picture: "},
                        Case{"webp lossless", lossless.left(lossless.size() - 100), "the file is cut short"},
                        Case{"webp lossy", lossy.left(lossy.size() - 100), "the file is cut short"},
                        Case{"bmp", bmp.left(bmp.size() - 500), "the file is cut short"},
                        Case{"bmp from its top", topDownBmp.left(topDownBmp.size() - 1), "the file is cut short"},
                        Case{"bmp in its colour table", paletteBmp.left(100), "the file is cut short"}}) {
    for (const PictureNeed& need : {PrintNeed(), OwnSizeNeed(std::nullopt)}) {
      const PictureDecodeResult result = DecodePictureFor(c.bytes, need);
      EXPECT_FALSE(result.picture) << c.name;
      EXPECT_EQ(result.error.substr(0, c.error.size()), c.error) << c.name << ": " << result.error;
    }
  }

  // A WebP decoder stops at the drawn part's last row, short of where the
  // file was cut.
  const QByteArray tall = Written(Smooth(40, 1000, false), "webp", {}, 80);
  PictureNeed top = PrintNeed();
  top.crop = PictureCrop{0, 0, 40, 40};
  for (const PictureNeed& need : {top, OwnSizeNeed(std::vector{QPoint(0, 0)})}) {
    ASSERT_LT(RequestFor(QSize(40, 1000), need).region.bottom(), 500);
    EXPECT_EQ(DecodePictureFor(tall.left(tall.size() - 100), need).error, "the file is cut short");
  }
}

void AppendChunk(QByteArray& to, const char* fourcc, const QByteArray& payload) {
  to.append(fourcc, 4);
  AppendLittleEndian(to, quint32(payload.size()), 4);
  to.append(payload);
  if (payload.size() % 2 != 0) to.append('\0');
}

// An animated WebP of the pictures as its frames, each coded losslessly.
QByteArray AnimatedWebp(const std::vector<QImage>& frames) {
  const QSize size = frames.front().size();
  QByteArray extended;
  extended.append(char(0x02));  // animated
  extended.append(3, '\0');
  AppendLittleEndian(extended, quint32(size.width() - 1), 3);
  AppendLittleEndian(extended, quint32(size.height() - 1), 3);
  QByteArray body("WEBP");
  AppendChunk(body, "VP8X", extended);
  AppendChunk(body, "ANIM", QByteArray("\xFF\xFF\xFF\xFF\0\0", 6));
  for (const QImage& frame : frames) {
    QByteArray placed;
    AppendLittleEndian(placed, 0, 3);  // at the top-left: x
    AppendLittleEndian(placed, 0, 3);  // and y
    AppendLittleEndian(placed, quint32(frame.width() - 1), 3);
    AppendLittleEndian(placed, quint32(frame.height() - 1), 3);
    AppendLittleEndian(placed, 100, 3);  // milliseconds
    placed.append('\0');
    // The frame's own VP8L chunk, after the RIFF header of a still file.
    placed.append(Written(frame, "webp", {}, kLossless).mid(12));
    AppendChunk(body, "ANMF", placed);
  }
  QByteArray file("RIFF");
  AppendLittleEndian(file, quint32(body.size()), 4);
  return file + body;
}

// An animation is drawn by Qt's reader, as its first frame.
TEST(OwnReaders, AnimatedWebpIsDrawnAsItsFirstFrame) {
  const QImage first = DeepPattern(30, 20, false).convertToFormat(QImage::Format_RGB32);
  const QByteArray bytes = AnimatedWebp({first, Quarters().copy(0, 0, 30, 20)});
  EXPECT_FALSE(IsStillWebp(bytes));
  for (const PictureNeed& need : {PrintNeed(), OwnSizeNeed(std::nullopt)}) {
    const PictureDecodeResult result = DecodePictureFor(bytes, need);
    ASSERT_TRUE(result.picture) << result.error;
    const DecodedPicture& drawn = *result.picture;
    const QImage expected = ResamplePicture(first, QRectF(QRect(drawn.offset, drawn.sourceSize)), drawn.picture.size());
    // Qt gives the frame on the animation's canvas, which has alpha.
    EXPECT_EQ(Difference(drawn.picture.convertToFormat(QImage::Format_RGB32), need.dpi == kPageDpi ? first : expected), 0);
  }
}

// The reader itself tells rows beyond the file's end, without the check of
// the whole file that precedes it: a bitmap stored from its bottom lacks
// its top rows, one stored from its top its last.
TEST(OwnReaders, BitmapRowsBeyondTheFileAreCutShort) {
  for (const bool topDown : {false, true}) {
    const QByteArray bmp = HandMadeBmp(60, 40, {.bits = 24, .topDown = topDown});
    const OpenedRows opened = OpenBmpRows(bmp.left(bmp.size() - 1));
    ASSERT_TRUE(opened.rows) << opened.error;
    std::vector<std::uint8_t> row(60 * 4);
    int read = 0;
    while (read < 40 && opened.rows->ReadRow(row.data())) ++read;
    EXPECT_EQ(read, topDown ? 39 : 0);
    EXPECT_EQ(opened.rows->error(), "the file is cut short");
  }
  const QByteArray palette = HandMadeBmp(60, 40, {.bits = 8, .colors = 200});
  EXPECT_EQ(OpenBmpRows(palette.left(100)).error, "the file is cut short");
}

}  // namespace
}  // namespace hiyomi
