/*
 * Encodes small images with EncodePng and has Qt's PNG reader decode them, to compare pixels,
 * resolution and colour space with the source. One test walks the chunks of the file itself,
 * because their order does not show in a decoded image. An image without pixels must give no file
 * at all.
 */
#include "export/png_encode.h"

#include <gtest/gtest.h>

#include <QColorSpace>
#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace hiyomi {
namespace {

// Every pixel its own colour, so that a byte order or a row mixed up shows.
QImage Pattern(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
  }
  return image;
}

TEST(EncodePng, ReadsBackAsTheSamePixelsAndResolution) {
  for (const QSize size : {QSize(1, 1), QSize(455, 465), QSize(37, 3)}) {
    QImage image = Pattern(size.width(), size.height());
    // Comparing two QImages takes in their colour spaces, so the source gets the one that the
    // decoded file carries.
    image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    // This is 300 dpi, as 300 / 0.0254 = 11811.02. PNG stores whole pixels per metre, so the
    // number comes back exactly.
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    const auto png = EncodePng(image);
    ASSERT_TRUE(png);
    const QImage back = QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(back, image) << size.width() << "x" << size.height();
    EXPECT_EQ(back.dotsPerMeterX(), 11811);
  }
}

TEST(EncodePng, OtherFormatsAreStoredAsTheirColours) {
  QImage grey = Pattern(20, 10).convertToFormat(QImage::Format_Grayscale8);
  grey.setColorSpace(QColorSpace(QColorSpace::SRgb));
  const auto png = EncodePng(grey);
  ASSERT_TRUE(png);
  EXPECT_EQ(QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32),
            grey.convertToFormat(QImage::Format_RGB32));
}

// The chunk types of a PNG file in order.
std::vector<std::string> Chunks(const QByteArray& png) {
  std::vector<std::string> types;
  // The first 8 bytes are the PNG signature. A chunk has 4 bytes of length, 4 of type, its data
  // and 4 of checksum, and the length counts only the data: an IHDR of 13 bytes moves at from 8 to
  // 33.
  for (qsizetype at = 8; at + 8 <= png.size();) {
    const auto length = static_cast<qsizetype>(qFromBigEndian<quint32>(png.constData() + at));
    types.push_back(png.mid(at + 4, 4).toStdString());
    at += 12 + length;
  }
  return types;
}

TEST(EncodePng, DeclaresItsColoursSrgbBeforeThePixels) {
  const auto png = EncodePng(Pattern(8, 8));
  ASSERT_TRUE(png);
  const std::vector<std::string> chunks = Chunks(*png);
  const auto before = std::find(chunks.begin(), chunks.end(), "IDAT");
  for (const char* type : {"sRGB", "gAMA", "cHRM"}) {
    // The search stops at the first IDAT and returns that position when the type is not found, so
    // a chunk placed after the pixels counts as missing.
    EXPECT_NE(std::find(chunks.begin(), before, type), before) << type;
  }
  EXPECT_EQ(QImage::fromData(*png, "PNG").colorSpace(), QColorSpace(QColorSpace::SRgb));
}

TEST(EncodePng, NothingForAnEmptyImage) { EXPECT_FALSE(EncodePng(QImage())); }

}  // namespace
}  // namespace hiyomi
