#include "export/png_encode.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>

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
  const QImage grey = Pattern(20, 10).convertToFormat(QImage::Format_Grayscale8);
  const auto png = EncodePng(grey);
  ASSERT_TRUE(png);
  EXPECT_EQ(QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32),
            grey.convertToFormat(QImage::Format_RGB32));
}

TEST(EncodePng, NothingForAnEmptyImage) { EXPECT_FALSE(EncodePng(QImage())); }

}  // namespace
}  // namespace hiyomi
