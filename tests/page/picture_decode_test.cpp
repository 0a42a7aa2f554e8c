#include "page/picture_decode.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QTransform>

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
    for (int x = 0; x < width; ++x) image.setPixel(x, y, colours[y * 2 / height][x * 2 / width]);
  }
  return image;
}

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
  EXPECT_TRUE(test::CloseColors(p.pixel(2, 2), c.topLeft, 40));
  EXPECT_TRUE(test::CloseColors(p.pixel(w - 3, 2), c.topRight, 40));
  EXPECT_TRUE(test::CloseColors(p.pixel(2, h - 3), c.bottomLeft, 40));
}

constexpr QRgb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF;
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
      EXPECT_EQ(part->encoded, jpeg);
      const QRect where(part->offset, part->picture.size());
      EXPECT_EQ(where, QRect(-origin, QSize(455, 465)) & QRect(QPoint(0, 0), whole->fullSize));
      EXPECT_EQ(part->picture, whole->picture.copy(where)) << orientation << " at " << origin.x() << "," << origin.y();
    }
  }
}

TEST(DecodePicture, FormatsWithoutPartialDecodingAreCutDown) {
  const QImage pattern = test::PatternImage(700, 600);
  for (const char* format : {"png", "bmp"}) {
    const auto part = DecodePicture(Encode(pattern, format), std::vector{QPoint(-100, 0), QPoint(-100, 20)});
    ASSERT_TRUE(part) << format;
    EXPECT_EQ(part->fullSize, QSize(700, 600));
    EXPECT_EQ(part->offset, QPoint(100, 0));
    EXPECT_EQ(part->picture, pattern.copy(100, 0, 455, 465)) << format;
  }
}

TEST(DecodePicture, APictureThatLandsNowhereKeepsOnePixel) {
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

TEST(DecodePicture, TransparentPicturesKeepTheirAlpha) {
  QImage clear(10, 10, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  const auto decoded = DecodePicture(Encode(clear, "png"), std::nullopt);
  ASSERT_TRUE(decoded);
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
    EXPECT_EQ(decoded->picture.convertToFormat(QImage::Format_RGB32), pattern) << format;
  }
}

}  // namespace
}  // namespace hiyomi
