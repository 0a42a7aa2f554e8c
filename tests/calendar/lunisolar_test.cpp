#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "calendar/lunisolar.h"

namespace hiyomi {
namespace {

struct Lunar {
  std::string text;
  std::string rokuyo;
};

Lunar LunarOf(int year, int month, int day) {
  const std::optional<LunarDate> lunar = LunisolarDateOf(MakeDate(year, month, day));
  if (!lunar) return {"none", ""};
  return {LunarDateText(*lunar), RokuyoOf(*lunar)};
}

// Dates of the Japanese almanacs: lunisolar New Years, the first days of
// leap months, and the 六曜 of some New Year's Days.
TEST(CalendarLunisolar, KnownDates) {
  struct Case {
    int year;
    int month;
    int day;
    const char* lunar;
    const char* rokuyo;
  };
  const Case cases[] = {
      {1990, 1, 27, "1/1", "先勝"},    {2000, 2, 5, "1/1", "先勝"},
      {2020, 1, 25, "1/1", "先勝"},    {2023, 1, 22, "1/1", "先勝"},
      {2024, 2, 10, "1/1", "先勝"},    {2025, 1, 29, "1/1", "先勝"},
      {2026, 2, 17, "1/1", "先勝"},    {2024, 2, 9, "12/30", "大安"},
      {2012, 4, 21, "閏3/1", "先負"},  {2014, 10, 24, "閏9/1", "先負"},
      {2017, 6, 24, "閏5/1", "大安"},  {2020, 5, 23, "閏4/1", "仏滅"},
      {2023, 3, 22, "閏2/1", "友引"},  {2025, 7, 25, "閏6/1", "赤口"},
      {2024, 1, 1, "11/20", "赤口"},   {2025, 1, 1, "12/2", "先勝"},
  };
  for (const Case& c : cases) {
    const Lunar lunar = LunarOf(c.year, c.month, c.day);
    EXPECT_EQ(lunar.text, c.lunar) << c.year << '-' << c.month << '-' << c.day;
    EXPECT_EQ(lunar.rokuyo, c.rokuyo) << c.year << '-' << c.month << '-' << c.day;
  }
}

// In 2033 no rule of the old calendar places the months unambiguously; the
// almanacs make the month after the 11th a leap 11th month.
TEST(CalendarLunisolar, The2033Problem) {
  EXPECT_EQ(LunarOf(2033, 7, 26).text, "7/1");
  EXPECT_EQ(LunarOf(2033, 8, 25).text, "8/1");
  EXPECT_EQ(LunarOf(2033, 9, 23).text, "9/1");
  EXPECT_EQ(LunarOf(2033, 10, 23).text, "10/1");
  EXPECT_EQ(LunarOf(2033, 11, 22).text, "11/1");
  EXPECT_EQ(LunarOf(2033, 12, 21).text, "11/30");
  EXPECT_EQ(LunarOf(2033, 12, 22).text, "閏11/1");
  EXPECT_EQ(LunarOf(2034, 1, 20).text, "12/1");
  EXPECT_EQ(LunarOf(2034, 2, 19).text, "1/1");
}

TEST(CalendarLunisolar, OnlyFrom1900To2100) {
  EXPECT_EQ(LunarOf(1899, 12, 31).text, "none");
  EXPECT_EQ(LunarOf(2101, 1, 1).text, "none");
  EXPECT_NE(LunarOf(1900, 1, 1).text, "none");
  EXPECT_NE(LunarOf(2100, 12, 31).text, "none");
}

// Every day from 1900 to 2100: days count up within a month of 29 or 30
// days; a new month takes the next number, or repeats the number as a leap
// month; no two leap months follow each other.
TEST(CalendarLunisolar, MonthsFollowEachOtherFrom1900To2100) {
  std::ostringstream faults;
  CivilDate date = MakeDate(1900, 1, 1);
  LunarDate before = *LunisolarDateOf(date);
  int leapMonths = 0;
  for (date = DayAfter(date); date.year <= 2100; date = DayAfter(date)) {
    const LunarDate now = *LunisolarDateOf(date);
    const bool nextDay = now.day == before.day + 1 && now.month == before.month && now.leap == before.leap;
    const bool nextMonth = now.day == 1 && before.day >= 29 && before.day <= 30 && !now.leap &&
                           now.month == before.month % 12 + 1;
    const bool leapMonth = now.day == 1 && before.day >= 29 && now.leap && !before.leap &&
                           now.month == before.month;
    if (leapMonth) ++leapMonths;
    if (!nextDay && !nextMonth && !leapMonth) {
      faults << date.year << '-' << date.month << '-' << date.day << ": " << LunarDateText(before)
             << " then " << LunarDateText(now) << '\n';
    }
    before = now;
  }
  EXPECT_EQ(faults.str(), "");
  // Seven leap months in nineteen years.
  EXPECT_NEAR(leapMonths, 201 * 7 / 19, 2);
}

TEST(CalendarLunisolar, RokuyoCountsMonthAndDay) {
  const char* const inOrder[6] = {"大安", "赤口", "先勝", "友引", "先負", "仏滅"};
  for (int day = 1; day <= 30; ++day) {
    EXPECT_STREQ(RokuyoOf(LunarDate{1, day, false}), inOrder[(1 + day) % 6]) << day;
  }
  EXPECT_STREQ(RokuyoOf(LunarDate{12, 30, false}), "大安");
  EXPECT_STREQ(RokuyoOf(LunarDate{11, 1, true}), "大安");
}

}  // namespace
}  // namespace hiyomi
