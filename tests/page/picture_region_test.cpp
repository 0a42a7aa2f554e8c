/*
 * Checks the arithmetic that picks which part of a picture to decode. One half finds the rectangle
 * of the upright picture that falls on the page, the other carries such a rectangle back to the
 * pixels as stored before mirroring and rotation.
 */
#include "page/picture_region.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTransform>

#include <climits>

namespace hiyomi {
namespace {

const QSize kClassic(455, 465);

TEST(LandingRegion, ThePartOfThePictureOverThePage) {
  const QSize big(2000, 1000);
  EXPECT_EQ(LandingRegion(big, std::nullopt, kClassic), QRect(0, 0, 2000, 1000));
  EXPECT_EQ(LandingRegion(big, std::vector{QPoint(0, 0)}, kClassic), QRect(0, 0, 455, 465));
  EXPECT_EQ(LandingRegion(big, std::vector{QPoint(-100, -50)}, kClassic), QRect(100, 50, 455, 465));
  // Only 455 - 400 = 55 columns and 465 - 460 = 5 rows of the page remain right of and below this
  // origin.
  EXPECT_EQ(LandingRegion(big, std::vector{QPoint(400, 460)}, kClassic), QRect(0, 0, 55, 5));
  EXPECT_EQ(LandingRegion(big, std::vector{QPoint(-1900, 0)}, kClassic), QRect(1900, 0, 100, 465));
  // Several places: the rectangle around every part that lands.
  EXPECT_EQ(LandingRegion(big, std::vector{QPoint(10, 100), QPoint(70, 300)}, kClassic), QRect(0, 0, 445, 365));
  // A small picture lands whole.
  EXPECT_EQ(LandingRegion(QSize(60, 50), std::vector{QPoint(10, 10)}, kClassic), QRect(0, 0, 60, 50));
  // A larger page takes more of the picture.
  EXPECT_EQ(LandingRegion(big, std::vector{QPoint(-100, -50)}, QSize(794, 1123)), QRect(100, 50, 794, 950));
}

TEST(LandingRegion, NothingLandsKeepsTheTopLeftPixel) {
  const QSize big(2000, 1000);
  EXPECT_EQ(LandingRegion(big, std::vector<QPoint>{}, kClassic), QRect(0, 0, 1, 1));
  // Page columns run from 0 to 454, so a picture at 455 just misses; at -2000 its last column
  // stands at -1.
  EXPECT_EQ(LandingRegion(big, std::vector{QPoint(455, 0)}, kClassic), QRect(0, 0, 1, 1));
  EXPECT_EQ(LandingRegion(big, std::vector{QPoint(-2000, 0)}, kClassic), QRect(0, 0, 1, 1));
  // Negating INT_MIN or adding a size to INT_MAX does not fit an int, yet both must count as
  // landing nowhere.
  EXPECT_EQ(LandingRegion(big, std::vector{QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)}, kClassic), QRect(0, 0, 1, 1));
}

// The stored picture turned as Qt's reader turns it.
QImage Turned(const QImage& stored, QImageIOHandler::Transformations turn) {
  // Mirroring comes before the quarter turn; the other order gives a different picture.
  QImage image = stored.mirrored(turn & QImageIOHandler::TransformationMirror,
                                 turn & QImageIOHandler::TransformationFlip);
  if (turn & QImageIOHandler::TransformationRotate90) image = image.transformed(QTransform().rotate(90));
  return image;
}

TEST(UprightToStored, MapsBackEveryTurn) {
  // Unequal sides and a colour of its own for each pixel make any misplaced one show.
  QImage stored(7, 4, QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 7; ++x) stored.setPixel(x, y, qRgb(x * 30, y * 60, 0));
  }
  // The 8 values are all the combinations of mirror, flip and quarter turn.
  for (int t = 0; t < 8; ++t) {
    const auto turn = static_cast<QImageIOHandler::Transformations>(t);
    const QImage upright = Turned(stored, turn);
    const QRect part(1, 2, 2, 1);
    const QRect back = UprightToStored(part, stored.size(), turn);
    // Cutting and then turning must equal turning and then cutting. For the quarter turn alone,
    // the part maps back to column 2, rows 1 and 2.
    EXPECT_EQ(Turned(stored.copy(back), turn), upright.copy(part)) << "turn " << t;
  }
}

}  // namespace
}  // namespace hiyomi
