#include "page/jpeg_decode.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "page/picture_decode.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

QByteArray Encode(const QImage& image, bool progressive = false) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(90);
  writer.setProgressiveScanWrite(progressive);
  EXPECT_TRUE(writer.write(image));
  return bytes;
}

QImage ReadWithQt(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The position of the end-of-image marker that ends the scan data.
qsizetype EndMarker(const QByteArray& jpeg) { return jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2)); }

struct Sample {
  const char* name;
  QByteArray jpeg;
};

std::vector<Sample> Samples() {
  const QImage pattern = test::PatternImage(301, 203);
  return {{"baseline", Encode(pattern)},
          {"progressive", Encode(pattern, true)},
          {"grey", Encode(pattern.convertToFormat(QImage::Format_Grayscale8))}};
}

// At full scale the pixels are the very ones Qt's own reader gives, so
// layouts that draw photos at their own size look as they always did.
TEST(DecodeJpegRegion, AtFullScaleGivesTheReadersPixels) {
  for (const Sample& sample : Samples()) {
    const QImage whole = ReadWithQt(sample.jpeg);
    // Small regions at the far corner too, where rounding their edges out
    // to whole scaled pixels would make a smaller scale look large enough.
    for (const QRect region : {QRect(0, 0, 301, 203), QRect(17, 33, 120, 90), QRect(200, 150, 101, 53),
                               QRect(300, 202, 1, 1), QRect(293, 195, 8, 8), QRect(285, 187, 16, 16)}) {
      const JpegDecodeResult part = DecodeJpegRegion(sample.jpeg, region, region.size());
      ASSERT_TRUE(part.error.empty()) << sample.name << ": " << part.error;
      EXPECT_EQ(part.image, whole.copy(region)) << sample.name;
    }
  }
}

// Scaled down, the part covers the region at no less than the size asked,
// and looks like the same part of the whole picture.
TEST(DecodeJpegRegion, ScaledDownCoversTheRegionAtTheAskedSize) {
  const QImage stored = test::SolidImage(800, 600, Qt::darkCyan);
  QImage picture = stored;
  for (int x = 400; x < 800; ++x) {
    for (int y = 0; y < 600; ++y) picture.setPixel(x, y, qRgb(250, 240, 10));
  }
  const QByteArray jpeg = Encode(picture);
  const QRect region(200, 100, 400, 400);  // half cyan, half yellow
  const JpegDecodeResult part = DecodeJpegRegion(jpeg, region, QSize(100, 100));
  ASSERT_TRUE(part.error.empty()) << part.error;
  EXPECT_EQ(part.image.size(), QSize(100, 100));  // a quarter of the region
  EXPECT_TRUE(test::CloseColors(part.image.pixel(10, 50), QColor(Qt::darkCyan).rgb(), 12));
  EXPECT_TRUE(test::CloseColors(part.image.pixel(90, 50), qRgb(250, 240, 10), 12));
}

TEST(DecodeJpegRegion, ACutShortPictureIsRefusedAndOneLackingOnlyItsEndMarkerLoads) {
  for (const Sample& sample : Samples()) {
    const qsizetype end = EndMarker(sample.jpeg);
    ASSERT_GT(end, 0);
    const QRect whole(0, 0, 301, 203);
    // What a download cut short and a repair tool make: half the scan
    // data, with or without an end marker after it.
    const QByteArray half = sample.jpeg.left(end / 2);
    for (const QByteArray& cut : {half, half + QByteArray("\xFF\xD9", 2)}) {
      const JpegDecodeResult decoded = DecodeJpegRegion(cut, whole, whole.size());
      EXPECT_TRUE(decoded.image.isNull()) << sample.name;
      EXPECT_FALSE(decoded.error.empty()) << sample.name;
      EXPECT_FALSE(DecodePictureFor(cut, OwnSizeNeed(std::nullopt)).picture) << sample.name;
    }
    const QByteArray withoutEnd = sample.jpeg.left(end);
    const JpegDecodeResult decoded = DecodeJpegRegion(withoutEnd, whole, whole.size());
    EXPECT_TRUE(decoded.error.empty()) << sample.name << ": " << decoded.error;
    EXPECT_EQ(decoded.image, ReadWithQt(sample.jpeg)) << sample.name;
    EXPECT_TRUE(DecodePictureFor(withoutEnd, OwnSizeNeed(std::nullopt)).picture) << sample.name;
  }
}

TEST(DecodeJpegRegion, BytesThatAreNoJpegGiveAReason) {
  for (const QByteArray& bytes : {QByteArray(), QByteArray("\xFF\xD8\xFF\xE0", 4), QByteArray(500, 'x')}) {
    const JpegDecodeResult decoded = DecodeJpegRegion(bytes, QRect(0, 0, 10, 10), QSize(10, 10));
    EXPECT_TRUE(decoded.image.isNull());
    EXPECT_FALSE(decoded.error.empty());
  }
}

}  // namespace
}  // namespace hiyomi
