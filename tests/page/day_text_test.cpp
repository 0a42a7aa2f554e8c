/*
 * Checks the text written into a calendar cell, the weekday names, the weekday a month begins on,
 * and the month number put into a file name. DayText cases run from a table of flags and exact
 * strings, so a changed space or line break fails. The weekday functions share one numbering,
 * Sunday as 0, which is also how the C library counts.
 */
#include "page/day_text.h"

#include <gtest/gtest.h>

#include <ctime>

namespace hiyomi {
namespace {

// Rows fill these fields by position, and six of them are plain ints, so two swapped columns still
// compile.
struct DayTextCase {
  int str;
  int direction;
  int dateStr;
  int spacer;
  int day;
  int cell;
  const char* text;
};

class DayTextTable : public testing::TestWithParam<DayTextCase> {};

TEST_P(DayTextTable, BuildsTheTextOfTheFlags) {
  const DayTextCase& c = GetParam();
  LayoutSettings::Day day;
  day.str = c.str;
  day.direction = c.direction;
  day.dateStr = c.dateStr;
  day.spacer = c.spacer;
  EXPECT_EQ(DayText(day, c.day, c.cell), c.text);
}

// Cell 13 gives sat, since 13 % 7 is 6. With Direction on, a space comes first, then the Spacer's
// line breaks, then the number filled up to six characters before the name: "12" takes four
// spaces, "3" five.
INSTANTIATE_TEST_SUITE_P(
    Formats, DayTextTable,
    testing::Values(
        DayTextCase{1, 0, 1, 1, 1, 1, "\n1\n\nmon"},  // day 1 of January 2007
        DayTextCase{1, 0, 0, 0, 5, 4, "thr"},
        DayTextCase{1, 1, 1, 0, 3, 9, " 3     tue"},
        DayTextCase{1, 1, 1, 2, 12, 13, " \n\n12    sat"},
        DayTextCase{1, 1, 0, 1, 3, 7, " \nsun"},
        DayTextCase{0, 0, 1, 2, 7, 7, "\n\n7"},
        DayTextCase{0, 1, 1, 0, 7, 7, " 7 "},
        DayTextCase{0, 0, 0, 3, 7, 7, ""},
        DayTextCase{0, 1, 0, 3, 7, 7, ""},
        // Str is on only at 1; Direction and DateStr at anything but 0.
        DayTextCase{2, 0, 1, 0, 9, 9, "9"},
        DayTextCase{1, -1, 5, 0, 9, 9, " 9     tue"},
        // Spacer beyond 0..40 is limited to that range.
        DayTextCase{0, 0, 1, -5, 4, 4, "4"},
        DayTextCase{0, 0, 1, 1000000, 4, 4, "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"
                                            "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n4"}));

TEST(WeekdayName, FollowsTheCellIndexModSeven) {
  const char* expected[] = {"sun", "mon", "tue", "wed", "thr", "fri", "sat"};
  const char* japanese[] = {"日", "月", "火", "水", "木", "金", "土"};
  for (int cell = 0; cell < 42; ++cell) {
    EXPECT_STREQ(WeekdayName(cell), expected[cell % 7]) << cell;
    EXPECT_STREQ(WeekdayName(cell, true), japanese[cell % 7]) << cell;
  }
}

// Day.StrJa puts the Japanese name where Day.Str puts the weekday's name.
TEST(DayText, JapaneseWeekdayNames) {
  LayoutSettings::Day day;
  day.str = 1;
  day.strJa = 1;
  day.dateStr = 1;
  EXPECT_EQ(DayText(day, 1, 1), "1\n\n月");
  day.direction = 1;
  EXPECT_EQ(DayText(day, 3, 9), " 3     火");
  // StrJa is still 1 here: it only chooses the language, and Str decides whether a name appears.
  day.str = 0;
  EXPECT_EQ(DayText(day, 3, 9), " 3 ");
}

TEST(WeekdayOfFirstDay, AgreesWithTheCLibraryCalendar) {
  EXPECT_EQ(WeekdayOfFirstDay(2007, 1), 1);  // Monday
  for (int year = 1990; year <= 2040; ++year) {
    for (int month = 1; month <= 12; ++month) {
      std::tm date{};
      date.tm_year = year - 1900;
      date.tm_mon = month - 1;
      date.tm_mday = 1;
      // At noon, an hour's daylight saving shift cannot move the date to a neighbouring day.
      date.tm_hour = 12;
      date.tm_isdst = -1;
      // Fills in tm_wday from the other fields, so it must run before the comparison.
      std::mktime(&date);
      EXPECT_EQ(WeekdayOfFirstDay(year, month), date.tm_wday) << year << "-" << month;
    }
  }
}

TEST(ReplaceMonthMark, ReplacesTheFirstMarkOnly) {
  EXPECT_EQ(ReplaceMonthMark("pictures/month%M.jpg", 4), "pictures/month04.jpg");
  EXPECT_EQ(ReplaceMonthMark("%M/%M.jpg", 11), "11/%M.jpg");
  EXPECT_EQ(ReplaceMonthMark("no mark.jpg", 3), "no mark.jpg");
  // The mark is case-sensitive, so %m stays, and the month is padded to two digits.
  EXPECT_EQ(ReplaceMonthMark("%m%M", 1), "%m01");
  EXPECT_EQ(ReplaceMonthMark("", 1), "");
}

}  // namespace
}  // namespace hiyomi
