#include "page/picture_integrity.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <cstdint>
#include <string>
#include <vector>

#include "page/picture_decode.h"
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

// Every prefix of the file from `from` bytes on that is shorter than
// `complete` is refused.
void ExpectEveryCutRefused(const QByteArray& bytes, qsizetype complete, qsizetype from = 6) {
  for (qsizetype length = from; length < complete; ++length) {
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

bool QtReads(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return !QImageReader(&buffer).read().isNull();
}

void PutLittle32(QByteArray& bytes, qsizetype at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// A 4 x 3 run-length coded bitmap of two colours, its image size left 0 as
// some writers leave it, with the codes given.
QByteArray RunLengthBmp(int bitCount, const std::vector<std::uint8_t>& codes) {
  QByteArray bmp(14 + 40 + 8, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  PutLittle32(bmp, 2, static_cast<std::uint32_t>(bmp.size() + codes.size()));
  PutLittle32(bmp, 10, static_cast<std::uint32_t>(bmp.size()));
  PutLittle32(bmp, 14, 40);
  PutLittle32(bmp, 18, 4);
  PutLittle32(bmp, 22, 3);
  bmp[26] = 1;  // planes
  bmp[28] = static_cast<char>(bitCount);
  PutLittle32(bmp, 30, bitCount == 8 ? 1 : 2);
  PutLittle32(bmp, 46, 2);                  // colours used
  PutLittle32(bmp, 58, 0x00FF0000);         // colour 1: red
  bmp.append(reinterpret_cast<const char*>(codes.data()), static_cast<qsizetype>(codes.size()));
  return bmp;
}

struct RunLengthCase {
  const char* name;
  int bitCount;
  std::vector<std::uint8_t> codes;
};

// Each bitmap loads whole and is accepted; cut anywhere in its codes, Qt's
// reader still draws it, with the rows it lacks blank, and it is refused.
TEST(EncodedPictureComplete, RunLengthBitmapNeedsItsCodesToTheEnd) {
  const RunLengthCase cases[] = {
      {"8-bit runs", 8, {4, 1, 0, 0, 4, 0, 0, 0, 2, 1, 2, 0, 0, 1}},
      {"8-bit pixels as they are", 8, {0, 4, 1, 0, 1, 0, 0, 0, 0, 3, 1, 1, 1, 0, 1, 0, 0, 0, 4, 1, 0, 1}},
      {"8-bit jump", 8, {4, 1, 0, 2, 0, 1, 4, 1, 0, 1}},
      {"4-bit runs", 4, {4, 0x11, 0, 0, 4, 0x10, 0, 0, 3, 0x11, 1, 0, 0, 1}},
      {"4-bit pixels as they are", 4, {0, 4, 0x10, 0x01, 0, 0, 0, 3, 0x11, 0x10, 1, 0, 0, 0, 4, 0, 0, 1}},
      {"ends its last row without the end code", 8, {4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 0}},
  };
  for (const RunLengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bmp = RunLengthBmp(c.bitCount, c.codes);
    ASSERT_TRUE(QtReads(bmp));
    EXPECT_TRUE(EncodedPictureComplete(bmp));
    const qsizetype codesAt = bmp.size() - static_cast<qsizetype>(c.codes.size());
    EXPECT_TRUE(QtReads(bmp.chopped(2)));
    ExpectEveryCutRefused(bmp, bmp.size(), codesAt);
  }
}

// A pixel offset of 0 has the reader take the pixels right after the colour
// table: the rows counted from there must all be in the file.
TEST(EncodedPictureComplete, BitmapWithoutPixelOffsetNeedsAllItsRows) {
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_Indexed8}) {
    QByteArray bmp = Encode(test::PatternImage(33, 21).convertToFormat(format), "bmp");
    PutLittle32(bmp, 10, 0);
    ASSERT_TRUE(QtReads(bmp));
    EXPECT_TRUE(EncodedPictureComplete(bmp));
    for (qsizetype cut = 1; cut <= 54; ++cut) {
      ASSERT_TRUE(QtReads(bmp.chopped(cut))) << cut;
      ASSERT_FALSE(EncodedPictureComplete(bmp.chopped(cut))) << "cut by " << cut;
    }
  }
}

TEST(EncodedPictureComplete, XbmNeedsAValueForEveryByteOfItsRows) {
  const QByteArray xbm = Encode(test::PatternImage(21, 13).convertToFormat(QImage::Format_MonoLSB), "xbm");
  ASSERT_TRUE(QtReads(xbm));
  EXPECT_TRUE(EncodedPictureComplete(xbm));
  EXPECT_TRUE(EncodedPictureComplete(QByteArray("/* drawn by hand */\n#define a_width 9\n#define a_height 1\n{0x01,0x80}")));
  ASSERT_TRUE(QtReads(xbm.left(xbm.size() / 2)));
  const qsizetype lastValueEnd = xbm.lastIndexOf("0x") + 4;
  ExpectEveryCutRefused(xbm, lastValueEnd, static_cast<qsizetype>(std::string("#define").size()));
}

// The refusal reaches the decoder as a reason, and nothing is drawn.
TEST(EncodedPictureComplete, TheDecoderRefusesACutPictureWithItsReason) {
  const QByteArray xbm = Encode(test::PatternImage(21, 13).convertToFormat(QImage::Format_MonoLSB), "xbm");
  const QByteArray rle = RunLengthBmp(8, {4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1});
  for (const QByteArray& whole : {xbm, rle}) {
    EXPECT_TRUE(DecodePictureFor(whole, OwnSizeNeed(std::nullopt)).picture);
    const PictureDecodeResult cut = DecodePictureFor(whole.chopped(6), OwnSizeNeed(std::nullopt));
    EXPECT_FALSE(cut.picture);
    EXPECT_EQ(cut.error, "the file is cut short");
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
  EXPECT_TRUE(EncodedPictureComplete(QByteArray("anything else")));
}

}  // namespace
}  // namespace hiyomi
