#include "page/picture_integrity.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "page_test_support.h"

namespace hiyomi {
namespace {

QByteArray Encode(const QImage& image, const char* format, bool progressive = false) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setProgressiveScanWrite(progressive);
  EXPECT_TRUE(writer.write(image));
  return bytes;
}

// Every prefix of the file that shows its format and is shorter than
// `complete` is refused.
void ExpectEveryCutRefused(const QByteArray& bytes, qsizetype complete) {
  for (qsizetype length = 6; length < complete; ++length) {
    ASSERT_FALSE(EncodedPictureComplete(bytes.left(length))) << "cut at " << length << " of " << bytes.size();
  }
}

// The headers up to the first scan must be whole; the scan data is the
// decoder's to judge.
TEST(EncodedPictureComplete, JpegNeedsItsHeadersUpToTheFirstScan) {
  for (bool progressive : {false, true}) {
    const QByteArray jpeg = Encode(test::PatternImage(48, 40), "jpeg", progressive);
    const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_GT(scan, 0);
    const qsizetype scanHeader = 2 + ((static_cast<unsigned char>(jpeg[scan + 2]) << 8) |
                                      static_cast<unsigned char>(jpeg[scan + 3]));
    EXPECT_TRUE(EncodedPictureComplete(jpeg));
    ExpectEveryCutRefused(jpeg, scan + scanHeader);
    EXPECT_TRUE(EncodedPictureComplete(jpeg.left(jpeg.size() - 2)));
    // Bytes after the end marker, as some cameras write, do no harm.
    EXPECT_TRUE(EncodedPictureComplete(jpeg + QByteArray(100, '\x5A')));
  }
  const QByteArray withExif = test::JpegWithOrientation(test::PatternImage(16, 16), 6);
  EXPECT_TRUE(EncodedPictureComplete(withExif));
}

TEST(EncodedPictureComplete, BitmapNeedsAllItsRows) {
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_Indexed8}) {
    const QByteArray bmp = Encode(test::PatternImage(33, 21).convertToFormat(format), "bmp");
    EXPECT_TRUE(EncodedPictureComplete(bmp));
    ExpectEveryCutRefused(bmp, bmp.size());
  }
}

TEST(EncodedPictureComplete, GifNeedsItsWholeImage) {
  // A 1 x 1 GIF with a graphic control extension.
  const QByteArray gif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
      "\x21\xf9\x04\x01\x00\x00\x00\x00"
      "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00"
      "\x3b",
      43);
  QBuffer buffer;
  buffer.setData(gif);
  buffer.open(QIODevice::ReadOnly);
  EXPECT_FALSE(QImageReader(&buffer).read().isNull());
  EXPECT_TRUE(EncodedPictureComplete(gif));
  const qsizetype afterImage = gif.size() - 1;
  EXPECT_TRUE(EncodedPictureComplete(gif.left(afterImage)));  // no trailer
  ExpectEveryCutRefused(gif, afterImage);
}

TEST(EncodedPictureComplete, OtherBytesAreLeftToTheirReader) {
  EXPECT_TRUE(EncodedPictureComplete(Encode(test::PatternImage(8, 8), "png")));
  EXPECT_TRUE(EncodedPictureComplete("anything else"));
}

}  // namespace
}  // namespace hiyomi
