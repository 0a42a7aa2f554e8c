/*
 * Checks the formula for the equinox days of March and September at the edges of its range, for
 * the years 2006 to 2036, and against the published days.
 */
#include <gtest/gtest.h>

#include <string>

#include "calendar/holidays.h"

namespace hiyomi {
namespace {

// 99 marks a year without an answer; no month has such a day, so comparing it with a real date
// never matches. 1947 and 2151 are the nearest years outside the range.
TEST(CalendarEquinox, YearsOutsideTheRangeGive99) {
  for (const int year : {-5, 0, 1900, 1947, 2151, 3000}) {
    EXPECT_EQ(VernalEquinoxDay(year), 99) << year;
    EXPECT_EQ(AutumnalEquinoxDay(year), 99) << year;
  }
}

TEST(CalendarEquinox, EdgesOfTheConstantRanges) {
  struct Case {
    int year;
    int vernal;
    int autumnal;
  };
  // Neighbouring years on both sides of a change, such as 1979 and 1980, show a constant applied
  // one year too early or late.
  const Case cases[] = {
      {1948, 21, 23},
      {1975, 21, 24},
      {1976, 20, 23},  // k truncates toward zero: -1, not -2
      {1979, 21, 24},
      {1980, 20, 23},
      {2099, 20, 23},
      {2100, 20, 23},
      {2150, 21, 23},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VernalEquinoxDay(c.year), c.vernal) << c.year;
    EXPECT_EQ(AutumnalEquinoxDay(c.year), c.autumnal) << c.year;
  }
}

TEST(CalendarEquinox, YearsTheSettingsWindowAccepts) {
  for (int year = 2006; year <= 2036; ++year) {
    const bool vernal20 = year == 2008 || year == 2009 || year == 2012 || year == 2013 ||
                          year == 2016 || year == 2017 || year == 2020 || year == 2021 ||
                          year == 2024 || year == 2025 || year == 2026 || year == 2028 ||
                          year == 2029 || year == 2030 || year == 2032 || year == 2033 ||
                          year == 2034 || year == 2036;
    // From 2012 each leap year of this span has its autumnal equinox on the 22nd, the other years
    // on the 23rd.
    const bool autumnal22 = year >= 2012 && year % 4 == 0;
    EXPECT_EQ(VernalEquinoxDay(year), vernal20 ? 20 : 21) << year;
    EXPECT_EQ(AutumnalEquinoxDay(year), autumnal22 ? 22 : 23) << year;
  }
}

// The equinox days of the Cabinet Office's holiday list, 1955 to 2027, one
// digit a year: the last digit of the day.
TEST(CalendarEquinox, AgreesWithThePublishedDays) {
  const std::string vernal =
      "1111101110111011101110111011101110111001100110011001100110011001100110001";
  const std::string autumnal =
      "4333433343334333433343334333333333333333333333333333333332333233323332333";
  for (int year = 1955; year <= 2027; ++year) {
    // 1955 is index 0 and 2027 is index 72. For 1955 the digits 1 and 4 give 21 March and 24
    // September.
    const std::size_t index = static_cast<std::size_t>(year - 1955);
    EXPECT_EQ(VernalEquinoxDay(year), 20 + (vernal[index] - '0')) << year;
    EXPECT_EQ(AutumnalEquinoxDay(year), 20 + (autumnal[index] - '0')) << year;
  }
}

}  // namespace
}  // namespace hiyomi
