#include "page/jpeg_frame.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>

#include "page/picture_decode.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

// Qt writes its JPEGs with the colour halved across and down (4:2:0).
QByteArray Jpeg(const QImage& image, bool progressive) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(progressive);
  EXPECT_TRUE(writer.write(image));
  return bytes;
}

// The frame header made to declare another size, and with full colour
// (4:4:4) when asked.
QByteArray Declaring(QByteArray jpeg, int width, int height, bool fullColour) {
  for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
    const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
    if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
      jpeg[i + 5] = static_cast<char>(height >> 8);
      jpeg[i + 6] = static_cast<char>(height & 0xFF);
      jpeg[i + 7] = static_cast<char>(width >> 8);
      jpeg[i + 8] = static_cast<char>(width & 0xFF);
      const int components = static_cast<unsigned char>(jpeg[i + 9]);
      for (int c = 0; fullColour && c < components; ++c) jpeg[i + 11 + 3 * c] = 0x11;
      break;
    }
  }
  return jpeg;
}

TEST(JpegFrame, ProgressivePicturesNeedAllTheirCoefficients) {
  const QImage image = test::PatternImage(64, 48);
  EXPECT_EQ(JpegCoefficientBytes(Jpeg(image, false)), 0);
  // 64 x 48: 8 x 6 blocks of brightness and 4 x 3 of each colour, 64
  // two-byte coefficients each; in full colour 8 x 6 of each.
  EXPECT_EQ(JpegCoefficientBytes(Jpeg(image, true)), (8 * 6 + 2 * 4 * 3) * 128);
  EXPECT_EQ(JpegCoefficientBytes(Declaring(Jpeg(image, true), 64, 48, true)), 3 * 8 * 6 * 128);
  EXPECT_FALSE(JpegCoefficientBytes(QByteArray("\x89PNG\r\n\x1a\n", 8)));
  EXPECT_FALSE(JpegCoefficientBytes(QByteArray("\xFF\xD8\xFF", 3)));
}

// A 48-megapixel progressive JPEG makes the decoder hold 144 MB (4:2:0) or
// 288 MB (4:4:4) of coefficients; the larger is refused before decoding,
// while the same size stored baseline is left to the decoder.
TEST(JpegFrame, LargeProgressivePicturesAreRefusedBeforeDecoding) {
  const QImage image = test::PatternImage(16, 16);
  const QByteArray full = Declaring(Jpeg(image, true), 8000, 6000, true);
  EXPECT_EQ(JpegCoefficientBytes(full), std::int64_t{3} * 1000 * 750 * 128);
  const PictureDecodeResult refused = DecodePictureFor(full, OwnSizeNeed(std::nullopt));
  EXPECT_FALSE(refused.picture);
  EXPECT_NE(refused.error.find("progressive JPEG"), std::string::npos) << refused.error;

  EXPECT_EQ(JpegCoefficientBytes(Declaring(Jpeg(image, true), 8000, 6000, false)),
            std::int64_t{1000 * 750 + 2 * 500 * 375} * 128);
  EXPECT_EQ(JpegCoefficientBytes(Declaring(Jpeg(image, false), 8000, 6000, true)), 0);
}

}  // namespace
}  // namespace hiyomi
