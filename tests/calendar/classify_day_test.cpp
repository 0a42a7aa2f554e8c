/*
 * Checks the step from an instant to a day code: the time of day must not matter, the law's start
 * date must hold, and an instant that has no local date must still get a code. Apart from the
 * default-argument check, the expectations run under both rule sets or compare them.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <limits>

#include "calendar/holidays.h"
#include "day_lists.h"

namespace hiyomi {
namespace {

// Local time to the second, for probing both ends of a day. A tm counts years from 1900 and months
// from 0, and tm_isdst = -1 leaves it to mktime to decide whether summer time applies.
std::time_t LocalInstant(int year, int month, int day, int hour, int minute, int second) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  fields.tm_isdst = -1;
  return std::mktime(&fields);
}

TEST(CalendarClassifyDay, AnyInstantOfTheDayGivesTheSameCode) {
  struct Case {
    int year;
    int month;
    int day;
    DayCode code;
  };
  // One day for each code, all before 2016, where the two rule sets still agree. 12 February 2007
  // follows a holiday on a Sunday, and 22 September 2009 lies between two holidays.
  const Case cases[] = {
      {2007, 1, 1, DayCode::NationalHoliday},   {2007, 2, 12, DayCode::SubstituteHoliday},
      {2009, 9, 22, DayCode::CitizensHoliday},  {2007, 1, 6, DayCode::Saturday},
      {2007, 1, 7, DayCode::Sunday},            {2007, 1, 9, DayCode::Weekday},
  };
  for (const Case& c : cases) {
    for (const HolidayRules rules : {HolidayRules::Law2007, HolidayRules::Current}) {
      EXPECT_EQ(ClassifyDay(LocalInstant(c.year, c.month, c.day, 0, 0, 0), rules), c.code)
          << c.year << '-' << c.month << '-' << c.day << " at midnight";
      EXPECT_EQ(ClassifyDay(LocalInstant(c.year, c.month, c.day, 23, 59, 59), rules), c.code)
          << c.year << '-' << c.month << '-' << c.day << " just before midnight";
    }
  }
}

TEST(CalendarClassifyDay, DaysBeforeTheLawStartGetTheirWeekdayCode) {
  for (const HolidayRules rules : {HolidayRules::Law2007, HolidayRules::Current}) {
    EXPECT_EQ(ClassifyDay(LocalNoon(1948, 1, 1), rules), DayCode::Weekday);
    // This is the equinox day of 1948, but the law began on 20 July, so only the weekday counts.
    EXPECT_EQ(ClassifyDay(LocalNoon(1948, 3, 21), rules), DayCode::Sunday);
    EXPECT_EQ(ClassifyDay(LocalNoon(1948, 5, 5), rules), DayCode::Weekday);
    EXPECT_EQ(ClassifyDay(LocalNoon(1948, 9, 23), rules), DayCode::NationalHoliday);
  }
}

TEST(CalendarClassifyDay, TheDefaultRulesAreThe2007Table) {
  const std::time_t mountainDay2016 = LocalNoon(2016, 8, 11);
  EXPECT_EQ(ClassifyDay(mountainDay2016), DayCode::Weekday);
  EXPECT_EQ(ClassifyDay(mountainDay2016, HolidayRules::Current), DayCode::NationalHoliday);
}

TEST(CalendarClassifyDay, AnInstantWithoutALocalDateIsAWeekday) {
  for (const HolidayRules rules : {HolidayRules::Law2007, HolidayRules::Current}) {
    // With a 64-bit time_t both extremes fall in years that do not fit the int tm_year, so the
    // conversion to local fields fails.
    EXPECT_EQ(ClassifyDay(std::numeric_limits<std::time_t>::max(), rules), DayCode::Weekday);
    EXPECT_EQ(ClassifyDay(std::numeric_limits<std::time_t>::min(), rules), DayCode::Weekday);
  }
}

}  // namespace
}  // namespace hiyomi
