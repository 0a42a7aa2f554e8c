/*
 * Pins down the date arithmetic the holiday rules rest on: reading a local date from an instant,
 * stepping a day either way, counting Mondays and comparing dates. The expected weekdays run from
 * 0 for Sunday to 6 for Saturday.
 */
#include <gtest/gtest.h>

#include <optional>

#include "calendar/civil_date.h"
#include "day_lists.h"

namespace hiyomi {
namespace {

void ExpectDate(const CivilDate& date, int year, int month, int day, int weekday) {
  EXPECT_EQ(date.year, year);
  EXPECT_EQ(date.month, month);
  EXPECT_EQ(date.day, day);
  EXPECT_EQ(date.weekday, weekday) << year << '-' << month << '-' << day;
}

TEST(CalendarCivilDate, LocalDateOfTakesTheLocalFields) {
  const std::optional<CivilDate> leapDay = LocalDateOf(LocalNoon(2024, 2, 29));
  // Stops the test before an empty optional is dereferenced.
  ASSERT_TRUE(leapDay.has_value());
  ExpectDate(*leapDay, 2024, 2, 29, 4);
  // Lies before 1970, so the instant is negative where time counts from that year.
  const std::optional<CivilDate> lawStart = LocalDateOf(LocalNoon(1948, 7, 20));
  ASSERT_TRUE(lawStart.has_value());
  ExpectDate(*lawStart, 1948, 7, 20, 2);
}

TEST(CalendarCivilDate, StepsAcrossMonthAndYearEnds) {
  ExpectDate(DayAfter(MakeDate(2006, 12, 31)), 2007, 1, 1, 1);
  ExpectDate(DayBefore(MakeDate(2007, 1, 1)), 2006, 12, 31, 0);
  ExpectDate(DayAfter(MakeDate(2024, 2, 28)), 2024, 2, 29, 4);
  // 2100 is divisible by 100 but not by 400, so 28 February leads straight to 1 March; 2000 keeps
  // its 29th.
  ExpectDate(DayAfter(MakeDate(2100, 2, 28)), 2100, 3, 1, 1);
  ExpectDate(DayAfter(MakeDate(2000, 2, 28)), 2000, 2, 29, 2);
  ExpectDate(DayBefore(MakeDate(1948, 3, 1)), 1948, 2, 29, 0);
  ExpectDate(MakeDate(2150, 12, 31), 2150, 12, 31, 4);
}

TEST(CalendarCivilDate, NthMondayCountsWeeksOfTheMonth) {
  // Day 8 is in the second week: (8 - 1) / 7 + 1 = 2.
  EXPECT_TRUE(IsNthMonday(MakeDate(2007, 1, 8), 2));
  EXPECT_FALSE(IsNthMonday(MakeDate(2007, 1, 8), 1));
  EXPECT_TRUE(IsNthMonday(MakeDate(2007, 1, 1), 1));
  EXPECT_TRUE(IsNthMonday(MakeDate(2009, 9, 21), 3));
  EXPECT_TRUE(IsNthMonday(MakeDate(2008, 9, 15), 3));
  EXPECT_FALSE(IsNthMonday(MakeDate(2008, 9, 16), 3));
}

TEST(CalendarCivilDate, IsBeforeComparesYearMonthDay) {
  EXPECT_TRUE(IsBefore(MakeDate(1948, 7, 19), 1948, 7, 20));
  EXPECT_FALSE(IsBefore(MakeDate(1948, 7, 20), 1948, 7, 20));
  EXPECT_TRUE(IsBefore(MakeDate(1947, 12, 31), 1948, 1, 1));
  // The month decides before the day: 1 August is later although 1 < 20.
  EXPECT_FALSE(IsBefore(MakeDate(1948, 8, 1), 1948, 7, 20));
}

}  // namespace
}  // namespace hiyomi
