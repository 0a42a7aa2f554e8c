/*
 * Checks how a font face named in a layout becomes an installed family and a pixel size, and how
 * dialog units become pixels. The sizing tests build on the substitution ones: they compare the
 * family Qt resolves with the substitute for the same face. Faces with a one-em cell follow a
 * different sizing rule from the rest, so each kind has its own test. The results depend on the
 * Noto CJK and Motoya families being installed.
 */
#include "page/page_fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "page_test_support.h"

namespace hiyomi {
namespace {

TEST(SubstituteFontFamily, WindowsFacesToInstalledFamilies) {
  EXPECT_EQ(SubstituteFontFamily("ＭＳ Ｐゴシック"), "Noto Sans CJK JP");
  EXPECT_EQ(SubstituteFontFamily("MS UI Gothic"), "Noto Sans CJK JP");
  EXPECT_EQ(SubstituteFontFamily("メイリオ"), "Noto Sans CJK JP");
  EXPECT_EQ(SubstituteFontFamily("ＭＳ 明朝"), "Noto Serif CJK JP");
  EXPECT_EQ(SubstituteFontFamily("HGS明朝E"), "Noto Serif CJK JP");
  EXPECT_EQ(SubstituteFontFamily("HG丸ｺﾞｼｯｸM-PRO"), "MotoyaLMaru");
  // An unknown name and an empty one both fall back to the sans family.
  EXPECT_EQ(SubstituteFontFamily("No Such Face 12345"), "Noto Sans CJK JP");
  EXPECT_EQ(SubstituteFontFamily(""), "Noto Sans CJK JP");
  // An installed family that is none of the Windows faces stays itself.
  EXPECT_EQ(SubstituteFontFamily("MotoyaLMaru"), "MotoyaLMaru");
}

TEST(CellHeightFont, AscentAndDescentMakeTheHeight) {
  for (const char* face : {"メイリオ", "Noto Serif CJK JP", "MotoyaLMaru"}) {
    for (int height : {4, 11, 13, 20, 33, 60}) {
      const QFont font = CellHeightFont(face, height);
      EXPECT_EQ(QFontInfo(font).family(), SubstituteFontFamily(face));
      const QFontMetrics metrics(font);
      EXPECT_LE(metrics.ascent() + metrics.descent(), height) << face << " " << height;
      // One pixel more must overflow the height, which proves the chosen size is the largest that
      // fits and not merely a small enough one.
      QFont larger = font;
      larger.setPixelSize(font.pixelSize() + 1);
      const QFontMetrics largerMetrics(larger);
      if (font.pixelSize() > 1) {
        EXPECT_GT(largerMetrics.ascent() + largerMetrics.descent(), height) << face << " " << height;
      }
    }
  }
}

TEST(HasOneEmCell, TheMsAndHgFaces) {
  // The lower-case name shows that matching ignores case.
  for (const char* face : {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝", "MS UI Gothic", "MS PGothic",
                           "ms mincho", "HG丸ｺﾞｼｯｸM-PRO", "HGｺﾞｼｯｸE", "HG明朝B", "HGP創英角ﾎﾟｯﾌﾟ体", "HGS明朝E"}) {
    EXPECT_TRUE(HasOneEmCell(face)) << face;
  }
  // Beginning with "MS" is not enough to count, as MS Sans Serif shows.
  for (const char* face : {"メイリオ", "游ゴシック", "MS Sans Serif", "Noto Sans CJK JP", "MotoyaLMaru", ""}) {
    EXPECT_FALSE(HasOneEmCell(face)) << face;
  }
}

// A face with a one-em cell is drawn at an em of the cell height, its
// lines a cell apart with the baseline 0.859 of the cell below their top.
TEST(CellHeightFont, OneEmCellFacesTakeTheHeightAsTheirEm) {
  for (const char* face : {"ＭＳ Ｐゴシック", "ＭＳ 明朝", "HG丸ｺﾞｼｯｸM-PRO"}) {
    for (int height : {4, 11, 20, 60}) {
      const QFont font = CellHeightFont(face, height);
      EXPECT_EQ(QFontInfo(font).family(), SubstituteFontFamily(face));
      EXPECT_EQ(font.pixelSize(), height) << face;
      EXPECT_EQ(CellLineHeight(face, height), height) << face;
      // A missing baseline becomes 0 and fails the comparison; for a height of 20 the expected
      // value is 17.18.
      EXPECT_DOUBLE_EQ(CellBaseline(face, height).value_or(0), 0.859 * height) << face;
    }
  }
  EXPECT_FALSE(CellBaseline("メイリオ", 20));
}

TEST(CellHeightFont, HeightsOutsideTheUsualRange) {
  // A negative height counts by its magnitude, so -12 gives 12 pixels.
  EXPECT_EQ(CellHeightFont("ＭＳ Ｐゴシック", -12).pixelSize(), 12);
  EXPECT_GT(CellHeightFont("ＭＳ Ｐゴシック", 0).pixelSize(), 5);
  EXPECT_EQ(CellHeightFont("ＭＳ Ｐゴシック", 1).pixelSize(), 1);
  EXPECT_LE(CellHeightFont("ＭＳ Ｐゴシック", 2147483647).pixelSize(), 2048);
  // The smallest int, written as a subtraction because its digits alone do not fit an int. Its
  // magnitude does not fit either, so plain negation would overflow.
  EXPECT_LE(CellHeightFont("ＭＳ Ｐゴシック", -2147483647 - 1).pixelSize(), 2048);
}

TEST(PageLabelRect, TheTemplateRectangleInPixels) {
  const QFont font = PageTemplateFont();
  EXPECT_EQ(QFontInfo(font).family(), "MotoyaLMaru");
  EXPECT_EQ(font.pixelSize(), 5);
  const QSize base = DialogBaseUnits(font);
  ASSERT_GT(base.width(), 0);
  ASSERT_GT(base.height(), 0);
  const QRect rect = PageLabelRect();
  EXPECT_EQ(rect.top(), 0);
  // Horizontal units are quarters of the base width and vertical ones eighths of the base height;
  // the tolerance of half a pixel allows for rounding.
  EXPECT_NEAR(rect.left(), 227.0 * base.width() / 4, 0.5);
  EXPECT_NEAR(rect.width(), 59.0 * base.width() / 4, 0.5);
  EXPECT_NEAR(rect.height(), 13.0 * base.height() / 8, 0.5);
  EXPECT_TRUE(QRect(0, 0, 455, 465).contains(rect));
}

TEST(DialogUnitsToPixels, RoundsAsWindowsDoes) {
  QFont font("Noto Sans CJK JP");
  font.setPixelSize(12);
  const QSize base = DialogBaseUnits(font);
  const QRect pixels = DialogUnitsToPixels(QRect(1, 3, 10, 5), font);
  // Adding half the divisor rounds to nearest with halves going up: at a base width of 6, one unit
  // is 1.5 pixels and (6 + 2) / 4 gives 2.
  EXPECT_EQ(pixels.left(), (base.width() + 2) / 4);
  EXPECT_EQ(pixels.top(), (3 * base.height() + 4) / 8);
  EXPECT_EQ(pixels.width(), (10 * base.width() + 2) / 4);
  EXPECT_EQ(pixels.height(), (5 * base.height() + 4) / 8);
}

}  // namespace
}  // namespace hiyomi
