/*
 * Checks how a date becomes an era name with its year, month and day, and how that is written out.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calendar/era.h"

namespace hiyomi {
namespace {

std::string EraTextOf(int year, int month, int day) {
  const std::optional<EraDate> era = EraDateOf(MakeDate(year, month, day));
  // Turns a date before the first era into a word the table can list.
  return era ? EraDateText(*era) : "none";
}

TEST(CalendarEra, ChangeDatesAndFirstYears) {
  struct Case {
    int year;
    int month;
    int day;
    const char* text;
  };
  // Both sides of each era change are listed. The year count starts at 1, so 2027 gives 2027 -
  // 2019 + 1 = 9.
  const Case cases[] = {
      {2027, 1, 1, "令和9年1月1日"},     {2019, 5, 1, "令和元年5月1日"},
      {2019, 4, 30, "平成31年4月30日"},  {1989, 1, 8, "平成元年1月8日"},
      {1989, 1, 7, "昭和64年1月7日"},    {1926, 12, 25, "昭和元年12月25日"},
      {1926, 12, 24, "大正15年12月24日"}, {1912, 7, 30, "大正元年7月30日"},
      {1912, 7, 29, "明治45年7月29日"},  {1900, 1, 1, "明治33年1月1日"},
      {1873, 1, 1, "明治6年1月1日"},     {1868, 1, 25, "明治元年1月25日"},
      {1868, 1, 24, "none"},             {2100, 12, 31, "令和82年12月31日"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EraTextOf(c.year, c.month, c.day), c.text) << c.year << '-' << c.month << '-' << c.day;
  }
}

TEST(CalendarEra, YearText) {
  // Year 1 is written 元, not as a digit.
  EXPECT_EQ(EraYearText(EraDate{"令和", 1, 5, 1}), "令和元年");
  EXPECT_EQ(EraYearText(EraDate{"令和", 9, 1, 1}), "令和9年");
}

}  // namespace
}  // namespace hiyomi
