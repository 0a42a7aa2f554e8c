#include "page/picture_resample.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <utility>
#include <vector>

#include "page/picture_decode.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

TEST(ResamplePicture, APartAtItsOwnSizeIsCopiedExactly) {
  const QImage pattern = test::PatternImage(60, 40);
  EXPECT_EQ(ResamplePicture(pattern, QRectF(10, 5, 30, 20), QSize(30, 20)), pattern.copy(10, 5, 30, 20));
}

TEST(ResamplePicture, FlatColoursStayFlatToTheEdges) {
  QImage translucent(37, 23, QImage::Format_ARGB32_Premultiplied);
  translucent.fill(qPremultiply(qRgba(200, 40, 90, 128)));
  for (const QImage& flat : {test::SolidImage(37, 23, QColor(12, 200, 77)), translucent}) {
    for (const auto& [from, size] : {std::pair{QRectF(0, 0, 37, 23), QSize(10, 7)},
                                     std::pair{QRectF(0.5, 1.25, 30.5, 20), QSize(80, 50)},
                                     std::pair{QRectF(36, 22, 1, 1), QSize(3, 3)}}) {
      const QImage resampled = ResamplePicture(flat, from, size);
      ASSERT_EQ(resampled.size(), size);
      ASSERT_EQ(resampled.format(), flat.format());
      for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) ASSERT_EQ(resampled.pixel(x, y), flat.pixel(0, 0)) << x << "," << y;
      }
    }
  }
}

// The filter's negative lobes overshoot at a hard edge; a premultiplied
// colour must still stay within its alpha.
TEST(ResamplePicture, PremultipliedColoursStayWithinTheirAlpha) {
  QImage edge(40, 10, QImage::Format_ARGB32_Premultiplied);
  edge.fill(Qt::transparent);
  for (int y = 0; y < 10; ++y) {
    for (int x = 20; x < 40; ++x) edge.setPixel(x, y, qPremultiply(qRgba(255, 255, 255, 160)));
  }
  const QImage resampled = ResamplePicture(edge, QRectF(0, 0, 40, 10), QSize(13, 3));
  for (int x = 0; x < resampled.width(); ++x) {
    const QRgb pixel = resampled.pixel(x, 1);
    EXPECT_LE(qRed(pixel), qAlpha(pixel)) << x;
  }
}

double GreyDeviation(const QImage& image) {
  std::vector<double> greys;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) greys.push_back(qGray(image.pixel(x, y)) / 255.0);
  }
  double mean = 0, square = 0;
  for (const double g : greys) mean += g / greys.size();
  for (const double g : greys) square += (g - mean) * (g - mean) / greys.size();
  return std::sqrt(square);
}

// Stripes five pixels apart, ten times finer than the print's pixels, are
// finer than the print can show: they come out as an even grey, not as
// the broad bands of moiré that sampling them too coarsely folds them into.
TEST(ResamplePicture, FineStripesReducedForPrintComeOutFlat) {
  QImage stripes(630, 420, QImage::Format_RGB32);
  for (int y = 0; y < stripes.height(); ++y) {
    for (int x = 0; x < stripes.width(); ++x) stripes.setPixel(x, y, x % 5 < 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  }
  // 20 x 13 page pixels at 300 dpi: 63 x 41 device pixels.
  const PictureNeed print{std::vector{QPoint(0, 0)}, PictureFit::Cover, QSize(20, 13), 300};
  for (const char* format : {"PNG", "JPEG"}) {
    const PictureDecodeResult decoded = DecodePictureFor(test::EncodedPicture(stripes, format), print);
    ASSERT_TRUE(decoded.picture) << decoded.error;
    const QImage& picture = decoded.picture->picture;
    EXPECT_EQ(picture.size(), QSize(63, 41)) << format;
    EXPECT_LT(GreyDeviation(picture), 0.01) << format;
    EXPECT_NEAR(qGray(picture.pixel(30, 20)), 153, 6) << format;
  }
}

}  // namespace
}  // namespace hiyomi
