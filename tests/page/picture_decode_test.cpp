/*
 * Exercises the decoding of encoded pictures, from turning them upright and cutting out the part a
 * page shows to refusing files that would cost too much memory or time. Pictures are encoded in
 * memory, and several helpers then patch or repeat bytes of the result to make files that an
 * ordinary writer would not produce. Successful decodes are compared with the source pixels,
 * exactly where the format is lossless or both sides come from one JPEG, and within a tolerance
 * elsewhere. Refusals are checked by the missing picture and mostly by the text of the error.
 */
#include "page/picture_decode.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QTransform>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "page/month_page.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

QByteArray Encode(const QImage& image, const char* format, int quality = 100) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  EXPECT_TRUE(writer.write(image));
  return bytes;
}

// Stored picture: red top-left, blue top-right, green bottom-left and
// white bottom-right quarters.
QImage Quarters(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  const QRgb colours[2][2] = {{qRgb(255, 0, 0), qRgb(0, 0, 255)}, {qRgb(0, 255, 0), qRgb(255, 255, 255)}};
  for (int y = 0; y < height; ++y) {
    // The integer division picks the quarter: with a width of 40, x = 19 gives 38 / 40 = 0 and x =
    // 20 gives 40 / 40 = 1.
    for (int x = 0; x < width; ++x) image.setPixel(x, y, colours[y * 2 / height][x * 2 / width]);
  }
  return image;
}

// Three corners are enough to tell the eight orientations apart, since a mirrored picture and a
// turned one never agree in all three.
struct OrientationCase {
  int orientation;
  QSize upright;
  QRgb topLeft, topRight, bottomLeft;
};

class ExifOrientation : public testing::TestWithParam<OrientationCase> {};

TEST_P(ExifOrientation, TurnsThePictureUpright) {
  const OrientationCase& c = GetParam();
  const auto decoded = DecodePicture(test::JpegWithOrientation(Quarters(40, 20), c.orientation), std::nullopt);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->fullSize, c.upright);
  const QImage& p = decoded->picture;
  ASSERT_EQ(p.size(), c.upright);
  const int w = p.width(), h = p.height();
  // Sampled a little inside the corners and compared loosely, because JPEG compression shifts
  // colours, above all near sharp edges.
  EXPECT_TRUE(test::CloseColors(p.pixel(2, 2), c.topLeft, 40));
  EXPECT_TRUE(test::CloseColors(p.pixel(w - 3, 2), c.topRight, 40));
  EXPECT_TRUE(test::CloseColors(p.pixel(2, h - 3), c.bottomLeft, 40));
}

constexpr QRgb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF;
// Orientation 6 needs a quarter turn clockwise: the stored left column becomes the top row, so
// green from the bottom left lands top left, red lands top right, and 40 x 20 becomes 20 x 40.
INSTANTIATE_TEST_SUITE_P(Tags, ExifOrientation,
                         testing::Values(OrientationCase{1, {40, 20}, kRed, kBlue, kGreen},
                                         OrientationCase{2, {40, 20}, kBlue, kRed, kWhite},
                                         OrientationCase{3, {40, 20}, kWhite, kGreen, kBlue},
                                         OrientationCase{6, {20, 40}, kGreen, kRed, kWhite},
                                         OrientationCase{8, {20, 40}, kBlue, kWhite, kRed}));

// Every orientation, and places all round the page: the decoded part must
// equal the whole decoded picture where it lies.
TEST(DecodePicture, APartEqualsTheWholePictureWhereItLands) {
  const QImage stored = test::PatternImage(1300, 800);
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const QByteArray jpeg = test::JpegWithOrientation(stored, orientation);
    const auto whole = DecodePicture(jpeg, std::nullopt);
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->encoded.isEmpty());
    for (const QPoint origin : {QPoint(0, 0), QPoint(-500, -300), QPoint(200, 100), QPoint(-700, 50)}) {
      const auto part = DecodePicture(jpeg, std::vector{origin});
      ASSERT_TRUE(part);
      EXPECT_EQ(part->fullSize, whole->fullSize);
      EXPECT_EQ(part->encoded.memory(), jpeg);
      const QRect where(part->offset, part->picture.size());
      // An origin is where the picture's corner lies on the 455 x 465 page, so its negative is the
      // page's corner in picture coordinates. For (200, 100) the page covers (-200, -100) to (255,
      // 365) of the picture, and clipping leaves 255 x 365 pixels at offset (0, 0).
      EXPECT_EQ(where, QRect(-origin, QSize(455, 465)) & QRect(QPoint(0, 0), whole->fullSize));
      EXPECT_EQ(part->picture, whole->picture.copy(where)) << orientation << " at " << origin.x() << "," << origin.y();
    }
  }
}

TEST(DecodePicture, FormatsWithoutPartialDecodingAreCutDown) {
  const QImage pattern = test::PatternImage(700, 600);
  for (const char* format : {"png", "bmp"}) {
    // With two places the part has to serve both. The second shows the picture 20 pixels lower, so
    // it needs rows 0 to 444, which the 465 rows of the first already include.
    const auto part = DecodePicture(Encode(pattern, format), std::vector{QPoint(-100, 0), QPoint(-100, 20)});
    ASSERT_TRUE(part) << format;
    EXPECT_EQ(part->fullSize, QSize(700, 600));
    EXPECT_EQ(part->offset, QPoint(100, 0));
    EXPECT_EQ(part->picture, pattern.copy(100, 0, 455, 465)) << format;
  }
}

TEST(DecodePicture, APictureThatLandsNowhereKeepsOnePixel) {
  // An empty list means that the picture is drawn nowhere, unlike std::nullopt, which asks for the
  // whole picture. The full size must still be reported, and one pixel keeps the image from being
  // null.
  const auto part = DecodePicture(Encode(test::PatternImage(50, 40), "png"), std::vector<QPoint>{});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->fullSize, QSize(50, 40));
  EXPECT_EQ(part->picture.size(), QSize(1, 1));
}

TEST(DecodePicture, PicturesBeyondQtsDefaultAllocationLimit) {
  // 9000 x 4000 x 4 bytes is above the 128 MB Qt refuses by default.
  QImage large(9000, 4000, QImage::Format_RGB32);
  large.fill(Qt::darkCyan);
  const auto decoded = DecodePicture(Encode(large, "jpg", 50), std::nullopt);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->picture.size(), QSize(9000, 4000));
  EXPECT_TRUE(test::CloseColors(decoded->picture.pixel(0, 0), QColor(Qt::darkCyan).rgb(), 4));
}

// A PNG of 16 bits a channel, as photo editors write them, is read at
// eight bytes a pixel: 6000 x 6000 of them are beyond what Qt allows one
// image by default and what four bytes a pixel would allow. It is drawn,
// whole for the screen and reduced for print.
TEST(DecodePicture, PngsOfSixteenBitsAChannel) {
  // Encoding inside the lambda releases the source image, 6000 x 6000 x 8 bytes or 288 MB, before
  // the decoder needs memory of its own.
  const QByteArray png = [] {
    QImage deep(6000, 6000, QImage::Format_RGBA64);
    deep.fill(QColor(40, 90, 160));
    return Encode(deep, "png");
  }();
  const auto whole = DecodePicture(png, std::nullopt);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->picture.size(), QSize(6000, 6000));
  EXPECT_TRUE(test::CloseColors(whole->picture.pixel(5999, 5999), qRgb(40, 90, 160), 1));

  PictureNeed print = OwnSizeNeed(std::vector{QPoint(0, 0)});
  print.fit = PictureFit::Cover;
  print.box = QSize(300, 300);
  // Four times the page's resolution turns the box of 300 x 300 into 1200 x 1200 pixels, so the
  // square picture is reduced by five each way.
  print.dpi = 4 * kPageDpi;
  const PictureDecodeResult reduced = DecodePictureFor(png, print);
  ASSERT_TRUE(reduced.picture) << reduced.error;
  EXPECT_EQ(reduced.picture->picture.size(), QSize(1200, 1200));
  EXPECT_TRUE(test::CloseColors(reduced.picture->picture.pixel(600, 600), qRgb(40, 90, 160), 1));
}

// A decoder that runs out of memory is an error, never the program's end.
TEST(DecodePicture, RunningOutOfMemoryIsAnError) {
  // The callback throws in place of a real decoder, so the test needs no actual shortage.
  // DecodeWithinMemory has to catch the exception and turn it into a result.
  const PictureDecodeResult result = DecodeWithinMemory([]() -> PictureDecodeResult { throw std::bad_alloc(); });
  EXPECT_FALSE(result.picture);
  EXPECT_EQ(result.error, "not enough memory to read the picture");
}

TEST(DecodePicture, TransparentPicturesKeepTheirAlpha) {
  QImage clear(10, 10, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  const auto decoded = DecodePicture(Encode(clear, "png"), std::nullopt);
  ASSERT_TRUE(decoded);
  // The source has straight alpha and the decoded picture premultiplied alpha, so callers cannot
  // rely on getting the source's format back.
  EXPECT_EQ(decoded->picture.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(qAlpha(decoded->picture.pixel(5, 5)), 0);
}

TEST(DecodePicture, EveryFormatQtReads) {
  const QImage pattern = test::PatternImage(32, 24);
  for (const char* format : {"png", "bmp", "ico", "tiff", "webp", "ppm"}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    if (format == std::string("webp")) writer.setQuality(101);  // lossless
    ASSERT_TRUE(writer.write(pattern)) << format;
    const auto decoded = DecodePicture(bytes, std::nullopt);
    ASSERT_TRUE(decoded) << format;
    // Images of different formats never compare equal, hence the conversion to the pattern's
    // format. The comparison is exact, so a format added to the list must be written without loss.
    EXPECT_EQ(decoded->picture.convertToFormat(QImage::Format_RGB32), pattern) << format;
  }
}

// The JPEG's frame header made to declare another size.
QByteArray JpegDeclaring(QByteArray jpeg, int width, int height) {
  // Starts behind the two bytes of the start marker and stops at the first baseline (0xC0) or
  // progressive (0xC2) frame header. After the marker come two length bytes and one of precision,
  // then the height and the width with the high byte first: 30000 is stored as 0x75 0x30. Nothing
  // else changes, so the file still holds the data of its small picture.
  for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
    const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
    if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
      jpeg[i + 5] = static_cast<char>(height >> 8);
      jpeg[i + 6] = static_cast<char>(height & 0xFF);
      jpeg[i + 7] = static_cast<char>(width >> 8);
      jpeg[i + 8] = static_cast<char>(width & 0xFF);
      break;
    }
  }
  return jpeg;
}

// A progressive file spreads its picture over several scans, which is what JpegWithScans needs to
// multiply them quickly.
QByteArray ProgressiveJpeg(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(true);
  EXPECT_TRUE(writer.write(image));
  return bytes;
}

std::uint32_t Crc32(const QByteArray& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    // Subtracting the lowest bit from zero gives a mask of all ones or all zeros, so the
    // polynomial is applied just when a one is shifted out, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG whose header declares another size, with the header's checksum
// made right again.
QByteArray PngDeclaring(QByteArray png, int width, int height) {
  // PNG stores its numbers with the high byte first.
  const auto put32 = [&png](qsizetype at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) png[at + k] = static_cast<char>(value >> (24 - 8 * k));
  };
  put32(16, static_cast<std::uint32_t>(width));
  put32(20, static_cast<std::uint32_t>(height));
  // Has to come after both sizes are written, since the checksum covers them. The 8 byte signature
  // and 4 byte length put the chunk's type at 12. The type and 13 bytes of data make 17 bytes, so
  // the checksum itself stands at 29.
  put32(29, Crc32(png.mid(12, 17)));
  return png;
}

// A GIF of one pixel on a logical screen of the given size.
QByteArray GifWithScreen(int width, int height) {
  QByteArray gif("GIF89a");
  // GIF stores the low byte first, unlike JPEG and PNG: 16000 is written as 0x80 0x3E.
  gif += static_cast<char>(width & 0xFF);
  gif += static_cast<char>(width >> 8);
  gif += static_cast<char>(height & 0xFF);
  gif += static_cast<char>(height >> 8);
  // The lengths are passed explicitly because these literals contain zero bytes, at which a plain
  // C string would end.
  gif += QByteArray("\x80\x00\x00" "\x00\x00\x00\xff\xff\xff", 9);          // two colours
  gif += QByteArray("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);       // 1 x 1 image
  gif += QByteArray("\x02\x02\x44\x01\x00\x3b", 6);                         // its data, trailer
  return gif;
}

struct HugeCase {
  const char* name;
  QByteArray bytes;
};

// Pictures that declare far more pixels than any photo are refused with a
// message before the decoder allocates for them.
TEST(DecodePicture, HugeDeclaredSizesAreRefused) {
  // Just the declared size is large, as the files hold the data of tiny pictures. At four bytes a
  // pixel, 30000 x 30000 would take 3.6 GB.
  const QImage small = test::PatternImage(16, 16);
  const HugeCase cases[] = {
      {"progressive JPEG 30000 x 30000", JpegDeclaring(ProgressiveJpeg(small), 30000, 30000)},
      {"progressive JPEG 65500 x 65500", JpegDeclaring(ProgressiveJpeg(small), 65500, 65500)},
      {"JPEG 20000 x 20000", JpegDeclaring(Encode(small, "jpg"), 20000, 20000)},
      {"PNG 16000 x 16000", PngDeclaring(Encode(small, "png"), 16000, 16000)},
      {"GIF screen 16000 x 16000", GifWithScreen(16000, 16000)},
  };
  for (const HugeCase& c : cases) {
    const PictureDecodeResult result = DecodePictureFor(c.bytes, OwnSizeNeed(std::vector{QPoint(0, 0)}));
    EXPECT_FALSE(result.picture) << c.name;
    EXPECT_FALSE(result.error.empty()) << c.name;
  }
  // Asking for the whole picture must be refused as well, and the message has to name the declared
  // size.
  const PictureDecodeResult png = DecodePictureFor(PngDeclaring(Encode(small, "png"), 16000, 16000),
                                                   OwnSizeNeed(std::nullopt));
  EXPECT_NE(png.error.find("16000 x 16000"), std::string::npos) << png.error;
}

// A picture that only a reader of the whole picture decodes is refused
// beyond the smaller budget for whole pictures, which a picture read row
// by row is not held to.
TEST(DecodePicture, PicturesDecodedWholeHaveASmallerBudget) {
  // 7000 x 7000 is 49 million pixels and over the budget of 40, while the GIF below, with 6000 x
  // 6000 or 36 million, stays within it.
  const QByteArray xpm = "/* XPM */\nstatic char *p[] = {\n\"7000 7000 1 1\",\n\"a c #ff0000\",\n\"a\"\n};\n";
  const PictureDecodeResult whole = DecodePictureFor(xpm, OwnSizeNeed(std::nullopt));
  EXPECT_FALSE(whole.picture);
  EXPECT_EQ(whole.error, "the picture is too large to read in its format (7000 x 7000 pixels, at most 40 megapixels)");
  const PictureDecodeResult within = DecodePictureFor(GifWithScreen(6000, 6000), OwnSizeNeed(std::nullopt));
  EXPECT_TRUE(within.picture) << within.error;

  const QByteArray png = PngDeclaring(Encode(test::PatternImage(16, 16), "png"), 7000, 7000);
  const PictureDecodeResult rows = DecodePictureFor(png, OwnSizeNeed(std::nullopt));
  // The file holds data for 16 x 16 pixels, so decoding may well fail for that reason. What
  // matters is that the budget for whole pictures is not the cause.
  EXPECT_EQ(rows.error.find("megapixels"), std::string::npos) << rows.error;
}

// The JPEG with `count` empty comment segments after its start marker.
QByteArray JpegWithComments(const QByteArray& jpeg, int count) {
  QByteArray comments;
  // The length field counts its own two bytes, so a length of 2 means a comment without text.
  for (int i = 0; i < count; ++i) comments += QByteArray("\xFF\xFE\x00\x02", 4);
  return jpeg.left(2) + comments + jpeg.mid(2);
}

// The JPEG with its scans (and the tables between them) given `count` times.
QByteArray JpegWithScans(const QByteArray& jpeg, int count) {
  // Copies everything from the first scan marker up to the end marker, so the frame header stays
  // single. A progressive file of about ten scans repeated 11 times gives the 110 or so used
  // below.
  const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
  const qsizetype end = jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
  return jpeg.left(scan) + jpeg.mid(scan, end - scan).repeated(count) + jpeg.mid(end);
}

// A CMYK JPEG as print software writes it, with Adobe's inverted values.
QByteArray CmykJpeg(int width, int height) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer and a size of zero, libjpeg allocates the memory itself and leaves it to
  // the caller to free.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  // The defaults are derived from the input colour space, so that must be set before this call.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto level = static_cast<unsigned char>((x * 7 + y * 13) & 0xFF);
      row[std::size_t(x) * 4 + 0] = level;
      row[std::size_t(x) * 4 + 1] = static_cast<unsigned char>(255 - level);
      row[std::size_t(x) * 4 + 2] = static_cast<unsigned char>(x * 3);
      // In inverted values 255 stands for no ink, so the black channel stays empty and the colours
      // come from the other three.
      row[std::size_t(x) * 4 + 3] = 255;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The constructor copies the bytes, so libjpeg's buffer can be freed right after.
  QByteArray bytes(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
  std::free(out);
  return bytes;
}

struct RefusedCase {
  const char* name;
  QByteArray bytes;
  const char* reason;
};

// JPEGs made to keep a decoder busy, and a CMYK one cut short, which
// another reader would draw with grey for its missing rows.
TEST(DecodePicture, JpegsOfTooManyPartsAndCutShortCmykAreRefused) {
  const QByteArray baseline = Encode(test::PatternImage(64, 48), "jpg", 90);
  const QByteArray cmyk = CmykJpeg(64, 48);
  const RefusedCase cases[] = {
      {"1,000 comments", JpegWithComments(baseline, 1000), "too many marker segments"},
      {"some 110 scans", JpegWithScans(ProgressiveJpeg(test::PatternImage(64, 48)), 11), "too many scans"},
      {"CMYK cut short", cmyk.left(cmyk.size() * 2 / 3), "the file is cut short"},
  };
  for (const RefusedCase& c : cases) {
    const PictureDecodeResult result = DecodePictureFor(c.bytes, OwnSizeNeed(std::nullopt));
    EXPECT_FALSE(result.picture) << c.name;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
  }
  // The same file uncut must decode, which shows that the refusal above comes from the missing end
  // and not from CMYK itself.
  const PictureDecodeResult whole = DecodePictureFor(cmyk, OwnSizeNeed(std::nullopt));
  ASSERT_TRUE(whole.picture) << whole.error;
  EXPECT_EQ(whole.picture->picture.size(), QSize(64, 48));
  // Keeps the limit on segments from being set too low: 900 comments load where 1,000 are refused.
  EXPECT_TRUE(DecodePictureFor(JpegWithComments(baseline, 900), OwnSizeNeed(std::nullopt)).picture);
}

// Shows that the hand-written GIF is readable, so its refusal at 16000 x 16000 is due to the
// declared screen and not to broken data.
TEST(DecodePicture, ASmallGifOnItsOwnScreenStillLoads) {
  const auto decoded = DecodePicture(GifWithScreen(1, 1), std::nullopt);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->picture.size(), QSize(1, 1));
}

}  // namespace
}  // namespace hiyomi
