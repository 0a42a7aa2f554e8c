/*
 * Checks the cycle of sixty names for years and for days against almanac values. A year or a date
 * is turned into an index, and the index into a name and, for years, the zodiac animal.
 */
#include <gtest/gtest.h>

#include "calendar/sexagenary.h"

namespace hiyomi {
namespace {

TEST(CalendarSexagenary, Years) {
  struct Case {
    int year;
    const char* name;
    const char* zodiac;
  };
  const Case cases[] = {
      {1984, "甲子", "ね年"},   {2024, "甲辰", "たつ年"}, {2025, "乙巳", "み年"},
      {2027, "丁未", "ひつじ年"}, {1900, "庚子", "ね年"},   {2100, "庚申", "さる年"},
      {1924, "甲子", "ね年"},   {2043, "癸亥", "い年"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SexagenaryName(SexagenaryOfYear(c.year)), c.name) << c.year;
    EXPECT_EQ(ZodiacYearName(SexagenaryOfYear(c.year)), c.zodiac) << c.year;
  }
}

// Days of the almanacs; the cycle runs on without a break.
TEST(CalendarSexagenary, Days) {
  struct Case {
    int year;
    int month;
    int day;
    const char* name;
  };
  const Case cases[] = {
      {2000, 1, 1, "戊午"}, {2027, 9, 23, "乙巳"}, {1970, 1, 1, "辛巳"},
      {2024, 3, 20, "癸未"}, {2005, 3, 20, "癸卯"}, {2013, 3, 20, "乙酉"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SexagenaryName(SexagenaryOfDay(MakeDate(c.year, c.month, c.day))), c.name)
        << c.year << '-' << c.month << '-' << c.day;
  }
  // Going back one day is the same as adding 59 modulo 60, so the check also holds if 1 January
  // 1900 has index 0 and the day before has 59.
  EXPECT_EQ(SexagenaryOfDay(MakeDate(1899, 12, 31)), (SexagenaryOfDay(MakeDate(1900, 1, 1)) + 59) % 60);
}

}  // namespace
}  // namespace hiyomi
