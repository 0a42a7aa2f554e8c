/*
 * Checks the geometry that PlanSheets works out in millimetres: the number of sheets, the months
 * on each, their places and the scale in pagePixelInches. The expected numbers are mostly computed
 * from the screen page of 455 x 465 pixels and from ratios of paper sides. PagePaper, which
 * matches a page in pixels to a paper, and ParsePaper, which reads a paper's name, are tested on
 * their own. Nothing is painted here.
 */
#include "export/sheet_layout.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QRectF>

#include <optional>
#include <ostream>

namespace hiyomi {
namespace {

// The month page on screen, printed at 96 dpi.
constexpr double kScreenWidthMm = 455 / 96.0 * 25.4;
// The page comes to about 120.4 x 123.0 mm. Writing 96.0 keeps the division out of whole numbers,
// where 465 / 96 would be 4.
constexpr double kScreenHeightMm = 465 / 96.0 * 25.4;

TEST(PlanSheets, TwoMonthsOnA4StandAsOnThePrintPage) {
  const std::optional<SheetPlan> plan = PlanSheets({}, 2027);
  ASSERT_TRUE(plan);
  EXPECT_NEAR(plan->paperMm.width(), 210, 0.5);
  EXPECT_NEAR(plan->paperMm.height(), 297, 0.5);
  EXPECT_EQ(plan->title, QString::fromUtf8("2027年"));
  EXPECT_DOUBLE_EQ(plan->pagePixelInches, 1.0 / 96);
  ASSERT_EQ(plan->sheets.size(), 6u);
  // The height left over is shared equally above, between and below the two months: (297 - 2 *
  // 123.03) / 3 is about 16.98 mm. The second month therefore starts near 156.99 mm.
  const double gap = (297 - 2 * kScreenHeightMm) / 3;
  for (int s = 0; s < 6; ++s) {
    const Sheet& sheet = plan->sheets[s];
    ASSERT_EQ(sheet.months.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      // The sheet with s = 2 holds months 5 and 6.
      EXPECT_EQ(sheet.months[i].month, 2 * s + i + 1);
      const QRectF rect = sheet.months[i].rectMm;
      EXPECT_NEAR(rect.width(), kScreenWidthMm, 0.01);
      EXPECT_NEAR(rect.height(), kScreenHeightMm, 0.01);
      EXPECT_NEAR(rect.left(), (210 - kScreenWidthMm) / 2, 0.3);
      EXPECT_NEAR(rect.top(), gap + i * (gap + kScreenHeightMm), 0.3);
    }
    EXPECT_EQ(sheet.titleMm.has_value(), s == 0);
  }
  // The title's area reaches from the upper edge of the paper down to the first month, so it lies
  // wholly in the first gap.
  const QRectF title = *plan->sheets[0].titleMm;
  EXPECT_DOUBLE_EQ(title.top(), 0);
  EXPECT_NEAR(title.bottom(), plan->sheets[0].months[0].rectMm.top(), 1e-9);
}

struct PaperCase {
  const char* what;
  QPageSize::PageSizeId size;
  int monthsPerSheet;
  double widthMm;   // of each month
};

void PrintTo(const PaperCase& c, std::ostream* out) { *out << c.what; }

class PlanSheetsPaper : public ::testing::TestWithParam<PaperCase> {};

// Every month keeps the page's shape, stays on the paper with room to
// spare, and is scaled the same as the picture resolution it announces.
TEST_P(PlanSheetsPaper, MonthsFitThePaperInThePagesShape) {
  const PaperCase& c = GetParam();
  const std::optional<SheetPlan> plan = PlanSheets({QPageSize(c.size), c.monthsPerSheet}, 2027);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->sheets.size(), 12u / c.monthsPerSheet);
  const QRectF paper(QPointF(), plan->paperMm);
  for (const Sheet& sheet : plan->sheets) {
    ASSERT_EQ(static_cast<int>(sheet.months.size()), c.monthsPerSheet);
    for (const SheetMonth& month : sheet.months) {
      EXPECT_NEAR(month.rectMm.width(), c.widthMm, 0.2);
      EXPECT_NEAR(month.rectMm.height() / month.rectMm.width(), 465.0 / 455, 1e-9);
      EXPECT_TRUE(paper.adjusted(5, 5, -5, -5).contains(month.rectMm)) << month.month;
      // One page pixel printed at pagePixelInches, times the 455 pixels of the page and 25.4 mm
      // per inch, must give the month's width. At 1/96 inch that is 120.4 mm.
      EXPECT_NEAR(plan->pagePixelInches * 455 * 25.4, month.rectMm.width(), 1e-6);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PlanSheetsPaper,
    ::testing::Values(PaperCase{"A3TwoMonths", QPageSize::A3, 2, kScreenWidthMm * 297 / 210},
                      PaperCase{"JisB5TwoMonths", QPageSize::JisB5, 2, kScreenWidthMm * 182 / 210},
                      PaperCase{"LetterTwoMonths", QPageSize::Letter, 2, kScreenWidthMm * 279.4 / 297},
                      PaperCase{"A4OneMonth", QPageSize::A4, 1, 180}),
    [](const ::testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.what); });

TEST(PagePaper, APageWithinAMillimetreOfAPaperInEitherOrientation) {
  // At 96 dpi, 794 x 1123 pixels are 210.1 x 297.1 mm and count as A4. A width of 800 pixels is
  // 211.7 mm, 1.7 mm too wide, so that page has no paper.
  const struct {
    PageFormat page;
    std::optional<QPageSize::PageSizeId> paper;
  } cases[] = {
      {{794, 1123, 0}, QPageSize::A4},  {{1123, 794, 0}, QPageSize::A4},      {{1123, 1587, 0}, QPageSize::A3},
      {{688, 971, 0}, QPageSize::JisB5}, {{971, 1376, 0}, QPageSize::JisB4},   {{378, 559, 0}, QPageSize::Postcard},
      {{559, 378, 0}, QPageSize::Postcard}, {{455, 465, 0}, std::nullopt},  {{800, 1123, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<QPageSize> paper = PagePaper(c.page);
    EXPECT_EQ(paper ? std::optional(paper->id()) : std::nullopt, c.paper) << c.page.width << "x" << c.page.height;
  }
}

// The paper takes the page's orientation, here landscape, and the month covers it from edge to
// edge. That leaves no room for a title, even on the first sheet.
TEST(PlanSheets, APageOfAPapersSizeFillsItsOwnSheet) {
  const std::optional<SheetPlan> plan = PlanSheets({}, 2027, PageFormat{1123, 794, 0});
  ASSERT_TRUE(plan);
  EXPECT_NEAR(plan->paperMm.width(), 297, 0.01);
  EXPECT_NEAR(plan->paperMm.height(), 210, 0.01);
  ASSERT_EQ(plan->sheets.size(), 12u);
  for (const Sheet& sheet : plan->sheets) {
    ASSERT_EQ(sheet.months.size(), 1u);
    EXPECT_EQ(sheet.months.front().rectMm, QRectF(QPointF(), plan->paperMm));
    EXPECT_FALSE(sheet.titleMm);
  }
  // The default request above is accepted and gives one month per sheet, but this one, with 2
  // months and true as its third value, is refused for such a page.
  EXPECT_FALSE(PlanSheets({std::nullopt, 2, true}, 2027, PageFormat{1123, 794, 0}));
}

// A count of 3 is refused although it divides 12. A default-made QPageSize is not valid.
TEST(PlanSheets, RefusesOtherMonthCountsAndInvalidPaper) {
  EXPECT_FALSE(PlanSheets({QPageSize(QPageSize::A4), 0}, 2027));
  EXPECT_FALSE(PlanSheets({QPageSize(QPageSize::A4), 3}, 2027));
  EXPECT_FALSE(PlanSheets({QPageSize(), 2}, 2027));
}

TEST(ParsePaper, KnowsTheFourPapersInAnyCase) {
  EXPECT_EQ(ParsePaper("a4"), Paper::A4);
  EXPECT_EQ(ParsePaper("A3"), Paper::A3);
  EXPECT_EQ(ParsePaper("b5"), Paper::B5);
  EXPECT_EQ(ParsePaper("Letter"), Paper::Letter);
  EXPECT_FALSE(ParsePaper("a5"));
  EXPECT_FALSE(ParsePaper(""));
  // B5 stands for the JIS size of 182 x 257 mm, not the smaller ISO B5 of 176 x 250 mm.
  EXPECT_EQ(PaperPageSize(Paper::B5).id(), QPageSize::JisB5);
}

}  // namespace
}  // namespace hiyomi
