#include "page/bmp_rows.h"
#include "page/png_rows.h"
#include "page/ppm_rows.h"
#include "page/tiff_rows.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QRectF>

#include <png.h>

#include <algorithm>
#include <array>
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

QByteArray Written(const QImage& image, const char* format, QImageIOHandler::Transformations turn = {}) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setTransformation(turn);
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
  std::function<OpenedRows(const QByteArray&)> open;
  int tolerance;  // the most a channel may differ from Qt's reading
};

void PrintTo(const RowsCase& c, std::ostream* out) { *out << c.name; }

class OwnReaders : public testing::TestWithParam<RowsCase> {};

// Each file is taken by its own reader and drawn as Qt's reading of it is
// drawn, whole for the screen and reduced for print, in sRGB from the
// colour space Qt declares for it.
TEST_P(OwnReaders, DrawAsQtsReadingIs) {
  const RowsCase& c = GetParam();
  const QByteArray bytes = c.bytes();
  const OpenedRows opened = c.open(bytes);
  ASSERT_TRUE(opened.rows) << opened.error;

  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QImage qts = reader.read();
  ASSERT_FALSE(qts.isNull());
  const QByteArray profile = DeclaredProfile(qts);

  const QImage qtsWhole = ConvertToSrgb(Painted(qts), profile);
  const auto whole = DecodePicture(bytes, std::nullopt);
  ASSERT_TRUE(whole);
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
                 OpenPngRows, 0},
        RowsCase{"png_rgb8", [] { return Written(DeepPattern(48, 32, false).convertToFormat(QImage::Format_RGB32), "png"); },
                 OpenPngRows, 0},
        // Colours beyond sRGB next to black map steeply, so that a step of
        // rounding in the 8-bit input moves them by several.
        RowsCase{"png16_alpha_icc", [] { return Written(WithDisplayP3(DeepPattern(48, 32, true)), "png"); }, OpenPngRows, 10},
        RowsCase{"png16_alpha", [] { return Written(DeepPattern(48, 32, true), "png"); }, OpenPngRows, 1},
        RowsCase{"png_interlaced", [] { return LibpngWritten(DeepPattern(37, 23, true), {PNG_INTERLACE_ADAM7}); },
                 OpenPngRows, 0},
        RowsCase{"png_gamma", [] { return LibpngWritten(DeepPattern(40, 30, false), {.fileGamma = 1 / 1.8}); },
                 OpenPngRows, 0},
        RowsCase{"png_gamma_primaries",
                 [] { return LibpngWritten(DeepPattern(40, 30, false), {.fileGamma = 1 / 2.2, .displayP3 = true}); },
                 OpenPngRows, 0},
        RowsCase{"png_grey", [] { return Written(DeepPattern(40, 30, false).convertToFormat(QImage::Format_Grayscale8), "png"); },
                 OpenPngRows, 0},
        RowsCase{"png_palette", [] { return Written(Palette(), "png"); }, OpenPngRows, 0},
        RowsCase{"tiff_rgb8", [] { return Written(DeepPattern(48, 32, false).convertToFormat(QImage::Format_RGB32), "tiff"); },
                 OpenTiffRows, 0},
        RowsCase{"tiff16_alpha", [] { return Written(DeepPattern(48, 32, true), "tiff"); }, OpenTiffRows, 1},
        RowsCase{"tiff16_grey", [] { return Written(DeepPattern(40, 30, false).convertToFormat(QImage::Format_Grayscale16), "tiff"); },
                 OpenTiffRows, 1},
        RowsCase{"tiff_turned", [] { return Written(Quarters(), "tiff", QImageIOHandler::TransformationRotate90); },
                 OpenTiffRows, 1},
        RowsCase{"tiff_mirrored", [] { return Written(Quarters(), "tiff", QImageIOHandler::TransformationMirror); },
                 OpenTiffRows, 0},
        RowsCase{"ppm_rgb8", [] { return Written(DeepPattern(48, 32, false).convertToFormat(QImage::Format_RGB32), "ppm"); },
                 OpenPpmRows, 0},
        RowsCase{"pgm_grey", [] { return Written(DeepPattern(40, 30, false).convertToFormat(QImage::Format_Grayscale8), "pgm"); },
                 OpenPpmRows, 0},
        RowsCase{"ppm_largest_100", [] { return HandMadePpm(40, 30, 100); }, OpenPpmRows, 1},
        RowsCase{"ppm16_largest_1000", [] { return HandMadePpm(40, 30, 1000); }, OpenPpmRows, 1},
        // Qt writes 24 bits a pixel, or indices of 1, 4 or 8 bits.
        RowsCase{"bmp_rgb24", [] { return Written(DeepPattern(37, 23, false).convertToFormat(QImage::Format_RGB32), "bmp"); },
                 OpenBmpRows, 0},
        RowsCase{"bmp_palette8", [] { return Written(DeepPattern(37, 23, false).convertToFormat(QImage::Format_Grayscale8), "bmp"); },
                 OpenBmpRows, 0},
        RowsCase{"bmp_palette4", [] { return Written(Palette(), "bmp"); }, OpenBmpRows, 0},
        RowsCase{"bmp_bits1", [] { return Written(Quarters().convertToFormat(QImage::Format_Mono), "bmp"); }, OpenBmpRows, 0},
        RowsCase{"bmp_top_down", [] { return HandMadeBmp(37, 23, {.bits = 24, .topDown = true}); }, OpenBmpRows, 0},
        // The fourth byte is no alpha without an alpha mask.
        RowsCase{"bmp_rgb32", [] { return HandMadeBmp(37, 23, {}); }, OpenBmpRows, 0},
        RowsCase{"bmp_rgb32_alpha_mask",
                 [] { return HandMadeBmp(37, 23, {.headerSize = 124, .masks = {0xFF, 0xFF00, 0xFF0000, 0xFF000000}}); },
                 OpenBmpRows, 0},
        RowsCase{"bmp_rgb16", [] { return HandMadeBmp(37, 23, {.bits = 16, .topDown = true}); }, OpenBmpRows, 0},
        RowsCase{"bmp_bitfields32",
                 [] { return HandMadeBmp(37, 23, {.compression = 3, .masks = {0xFF, 0xFF00, 0xFF0000}}); }, OpenBmpRows, 0},
        RowsCase{"bmp_bitfields32_alpha",
                 [] { return HandMadeBmp(37, 23, {.compression = 3, .headerSize = 108, .masks = {0x7F000000, 0xFF00, 0x1F0, 0x3}}); },
                 OpenBmpRows, 0},
        RowsCase{"bmp_bitfields16",
                 [] { return HandMadeBmp(37, 23, {.bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}}); },
                 OpenBmpRows, 0},
        RowsCase{"bmp_bitfields16_alpha",
                 [] { return HandMadeBmp(37, 23, {.bits = 16, .compression = 3, .headerSize = 124, .masks = {0xF00, 0xF0, 0xF, 0xF000}}); },
                 OpenBmpRows, 0},
        // Indices beyond a short table, and a table after a version 5 header.
        RowsCase{"bmp_short_table", [] { return HandMadeBmp(37, 23, {.bits = 8, .headerSize = 124, .colors = 40}); },
                 OpenBmpRows, 0},
        RowsCase{"bmp_bits1_one_colour", [] { return HandMadeBmp(37, 23, {.bits = 1, .colors = 1}); }, OpenBmpRows, 0}),
    [](const testing::TestParamInfo<RowsCase>& info) { return info.param.name; });

// A grey TIFF of one uncompressed strip that follows its directory, as
// cameras and scanners lay them out.
QByteArray DirectoryFirstTiff(int width, int height) {
  const quint32 entries[][3] = {{256, 4, quint32(width)}, {257, 4, quint32(height)}, {258, 3, 8}, {259, 3, 1},
                                {262, 3, 1}, {273, 4, 0}, {277, 3, 1}, {278, 4, quint32(height)},
                                {279, 4, quint32(width * height)}};
  const quint32 dataAt = 8 + 2 + std::size(entries) * 12 + 4;
  QByteArray bytes("II*\0", 4);
  AppendLittleEndian(bytes, 8, 4);
  AppendLittleEndian(bytes, std::size(entries), 2);
  for (const auto& [tag, type, value] : entries) {
    AppendLittleEndian(bytes, tag, 2);
    AppendLittleEndian(bytes, type, 2);
    AppendLittleEndian(bytes, 1, 4);
    AppendLittleEndian(bytes, tag == 273 ? dataAt : value, 4);
  }
  AppendLittleEndian(bytes, 0, 4);
  for (int i = 0; i < width * height; ++i) bytes.append(char(i * 7));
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
  const QByteArray bmp = Written(DeepPattern(60, 40, false).convertToFormat(QImage::Format_RGB32), "bmp");
  const QByteArray topDownBmp = HandMadeBmp(60, 40, {.bits = 24, .topDown = true});
  const QByteArray paletteBmp = HandMadeBmp(60, 40, {.bits = 8, .colors = 200});
  const QByteArray strips = DirectoryFirstTiff(60, 40);
  ASSERT_TRUE(OpenTiffRows(strips).rows);
  for (const Case& c : {Case{"png", png.left(png.size() - 200), "the file is cut short"},
                        Case{"tiff", strips.left(strips.size() - 1000), "the file is cut short"},
                        Case{"tiff without its directory", tiff.left(tiff.size() * 2 / 3), "cannot read the picture: "},
                        Case{"png damaged", damaged, "cannot read the picture: "},
                        Case{"ppm", ppm.left(ppm.size() - 500), "the file is cut short"},
                        Case{"bmp", bmp.left(bmp.size() - 500), "the file is cut short"},
                        Case{"bmp from its top", topDownBmp.left(topDownBmp.size() - 1), "the file is cut short"},
                        Case{"bmp in its colour table", paletteBmp.left(100), "the file is cut short"}}) {
    for (const PictureNeed& need : {PrintNeed(), OwnSizeNeed(std::nullopt)}) {
      const PictureDecodeResult result = DecodePictureFor(c.bytes, need);
      EXPECT_FALSE(result.picture) << c.name;
      EXPECT_EQ(result.error.substr(0, c.error.size()), c.error) << c.name << ": " << result.error;
    }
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
