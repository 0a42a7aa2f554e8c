#include <gtest/gtest.h>

#include "calendar/holidays.h"
#include "day_lists.h"

namespace hiyomi {
namespace {

TEST(CalendarLaw2007, WholeYears) {
  struct Case {
    int year;
    const char* holidays;
  };
  const Case cases[] = {
      {2007, "1/1 1/8 2/11 2/12s 3/21 4/29 4/30s 5/3 5/4 5/5 7/16 9/17 9/23 9/24s 10/8 11/3 "
             "11/23 12/23 12/24s"},
      {2009, "1/1 1/12 2/11 3/20 4/29 5/3 5/4 5/5 5/6s 7/20 9/21 9/22c 9/23 10/12 11/3 11/23 "
             "12/23"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(YearMismatches(c.year, c.holidays, HolidayRules::Law2007), "") << c.year;
  }
}

TEST(CalendarLaw2007, SingleDays) {
  struct Case {
    int year;
    int month;
    int day;
    DayCode code;
  };
  const Case cases[] = {
      // Before the law start only the weekday counts.
      {1948, 1, 1, DayCode::Weekday},
      {1948, 3, 21, DayCode::Sunday},
      {1948, 7, 19, DayCode::Weekday},
      {1948, 9, 23, DayCode::NationalHoliday},
      // Substitute holidays begin on 12 April 1973.
      {1973, 2, 12, DayCode::Weekday},
      {1973, 4, 30, DayCode::SubstituteHoliday},
      // 4 May between Constitution Day and Children's Day.
      {1985, 5, 4, DayCode::Saturday},
      {1986, 5, 4, DayCode::Sunday},
      {1991, 5, 4, DayCode::CitizensHoliday},
      {1992, 5, 4, DayCode::SubstituteHoliday},
      {2006, 5, 4, DayCode::CitizensHoliday},
      {2006, 1, 2, DayCode::SubstituteHoliday},
      {2006, 5, 6, DayCode::Saturday},
      // 6 May from 2007.
      {2007, 5, 6, DayCode::Sunday},
      {2008, 5, 6, DayCode::SubstituteHoliday},
      // The Tuesday before the autumnal equinox, and the equinox on the day after
      // the third Monday.
      {2015, 9, 22, DayCode::CitizensHoliday},
      {2032, 9, 21, DayCode::CitizensHoliday},
      {2020, 9, 21, DayCode::NationalHoliday},
      {2020, 9, 22, DayCode::NationalHoliday},
      // Holidays the table does not know, and one it keeps.
      {2016, 8, 11, DayCode::Weekday},
      {2019, 8, 12, DayCode::Weekday},
      {2019, 5, 1, DayCode::Weekday},
      {2020, 2, 24, DayCode::Weekday},
      {2020, 12, 23, DayCode::NationalHoliday},
      // One-off days and changes of date.
      {1959, 4, 10, DayCode::NationalHoliday},
      {1989, 2, 24, DayCode::NationalHoliday},
      {1990, 11, 12, DayCode::NationalHoliday},
      {1993, 6, 9, DayCode::NationalHoliday},
      {1966, 2, 11, DayCode::Weekday},
      {1967, 2, 11, DayCode::NationalHoliday},
      {1999, 1, 15, DayCode::NationalHoliday},
      {2000, 1, 15, DayCode::Saturday},
      {2000, 1, 10, DayCode::NationalHoliday},
      {1999, 10, 11, DayCode::SubstituteHoliday},
      {2002, 7, 20, DayCode::NationalHoliday},
      {2003, 7, 20, DayCode::Sunday},
      {2003, 7, 21, DayCode::NationalHoliday},
      {2002, 9, 15, DayCode::NationalHoliday},
      {2003, 9, 15, DayCode::NationalHoliday},
      {2004, 9, 15, DayCode::Weekday},
      {1988, 12, 23, DayCode::Weekday},
      {1989, 12, 23, DayCode::NationalHoliday},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyDay(LocalNoon(c.year, c.month, c.day), HolidayRules::Law2007), c.code)
        << c.year << '-' << c.month << '-' << c.day;
  }
}

}  // namespace
}  // namespace hiyomi
