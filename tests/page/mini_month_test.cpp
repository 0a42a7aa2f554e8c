#include "page/mini_month.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "page/compose.h"
#include "page/render.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

using test::GridSettings;
using test::PictureFolder;
using test::SolidImage;

LayoutSettings MiniSettings() {
  LayoutSettings settings = GridSettings();
  settings.mini.show = 1;
  settings.mini.prevLeft = 10;
  settings.mini.prevTop = 5;
  settings.mini.nextLeft = 300;
  settings.mini.nextTop = 5;
  settings.mini.size = 140;
  return settings;
}

const MiniDay& DayOf(const MiniMonth& mini, int day) {
  const auto found = std::find_if(mini.days.begin(), mini.days.end(), [day](const MiniDay& d) { return d.day == day; });
  EXPECT_NE(found, mini.days.end()) << day;
  return *found;
}

struct MiniCase {
  const char* name;
  int year;
  int month;          // the page's month
  int weekStart;
  int currentLaw;
  bool next;          // the month after, else the one before
  const char* title;  // of that small month
  int days;
  int day;            // a day of it, its place and kind
  int column;
  int row;
  CellKind kind;
};

void PrintTo(const MiniCase& c, std::ostream* os) { *os << c.name; }

class MiniMonthCase : public testing::TestWithParam<MiniCase> {};

TEST_P(MiniMonthCase, HoldsTheDaysAtTheirPlacesWithTheGridsKinds) {
  const MiniCase& c = GetParam();
  LayoutSettings settings = MiniSettings();
  settings.day.weekStart = c.weekStart;
  settings.day.currentLaw = c.currentLaw;
  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, c.year, c.month));
  const MiniMonth& mini = page.miniMonths[c.next ? 1 : 0];
  ASSERT_TRUE(mini.visible);
  EXPECT_EQ(mini.title, c.title);
  EXPECT_EQ(mini.days.size(), static_cast<std::size_t>(c.days));
  const MiniDay& day = DayOf(mini, c.day);
  EXPECT_EQ(day.column, c.column);
  EXPECT_EQ(day.row, c.row);
  EXPECT_EQ(day.kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Months, MiniMonthCase,
    testing::Values(
        // May 2027 begins on a Saturday; 3 to 5 May are holidays.
        MiniCase{"MayBeforeJune", 2027, 6, 0, 0, false, "2027年5月", 31, 1, 6, 0, CellKind::Saturday},
        MiniCase{"ChildrensDay", 2027, 6, 0, 0, false, "2027年5月", 31, 5, 3, 1, CellKind::SundayOrHoliday},
        MiniCase{"WeekdayAfterTheHolidays", 2027, 6, 0, 0, false, "2027年5月", 31, 6, 4, 1, CellKind::Weekday},
        MiniCase{"WeeksFromMonday", 2027, 6, 1, 0, false, "2027年5月", 31, 3, 0, 1, CellKind::SundayOrHoliday},
        MiniCase{"ShowaDayAfterMarch", 2027, 3, 0, 0, true, "2027年4月", 30, 29, 4, 4, CellKind::SundayOrHoliday},
        MiniCase{"DecemberBeforeJanuary", 2027, 1, 0, 0, false, "2026年12月", 31, 31, 4, 4, CellKind::Weekday},
        MiniCase{"JanuaryAfterDecember", 2027, 12, 0, 0, true, "2028年1月", 31, 1, 6, 0, CellKind::SundayOrHoliday},
        // The sports day of 2020 by the law in force, and by the law of 2007.
        MiniCase{"SportsDayByTheCurrentLaw", 2020, 8, 0, 1, false, "2020年7月", 31, 24, 5, 3,
                 CellKind::SundayOrHoliday},
        MiniCase{"SportsDayByTheLawOf2007", 2020, 8, 0, 0, false, "2020年7月", 31, 24, 5, 3, CellKind::Weekday}),
    [](const testing::TestParamInfo<MiniCase>& info) { return std::string(info.param.name); });

TEST(MiniMonths, NoneWithoutShowOrSize) {
  LayoutSettings settings = MiniSettings();
  settings.mini.show = 0;
  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2027, 5));
  EXPECT_FALSE(page.miniMonths[0].visible);
  settings.mini.show = 1;
  settings.mini.size = 0;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2027, 5));
  EXPECT_FALSE(page.miniMonths[1].visible);
}

// A small day shows the grid's background picture of its kind: the
// holiday 5 May in the Sunday picture, 6 May in the weekday picture, 1 May
// in the Saturday picture.
TEST(MiniMonths, DaysShowTheGridsBackgroundColours) {
  const PictureFolder folder;
  LayoutSettings settings = MiniSettings();
  settings.day.pictBlack = folder.Save("weekday.png", SolidImage(60, 50, QColor(0x20, 0x40, 0xC0)));
  settings.day.pictRed = folder.Save("saturday.png", SolidImage(60, 50, QColor(0x30, 0xA0, 0x30)));
  settings.day.pictBlue = folder.Save("sunday.png", SolidImage(60, 50, QColor(0xD0, 0x20, 0x20)));
  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2027, 6));
  const QImage image = RenderMonthPage(page);

  // Columns of 20 pixels, lines of 15: the weeks begin two lines down.
  const auto corner = [&](int column, int row) {
    return image.pixel(settings.mini.prevLeft + column * 20 + 1, settings.mini.prevTop + (2 + row) * 15 + 1);
  };
  EXPECT_TRUE(test::CloseColors(corner(3, 1), 0xFFD02020, 8));  // 5 May
  EXPECT_TRUE(test::CloseColors(corner(4, 1), 0xFF2040C0, 8));  // 6 May
  EXPECT_TRUE(test::CloseColors(corner(6, 0), 0xFF30A030, 8));  // 1 May
  EXPECT_EQ(corner(0, 0), 0xFFFFFFFFu);                          // no day
}

}  // namespace
}  // namespace hiyomi
