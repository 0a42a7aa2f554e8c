#include <gtest/gtest.h>

#include <sstream>

#include "calendar/current_rules.h"
#include "calendar/holidays.h"
#include "day_lists.h"

namespace hiyomi {
namespace {

// Whole years as the Cabinet Office lists them ("休日" split into substitute
// and citizens' holidays), and two far years worked out from the law.
TEST(CalendarCurrent, WholeYears) {
  struct Case {
    int year;
    const char* holidays;
  };
  const Case cases[] = {
      {1948, "9/23 11/3 11/23"},
      {1949, "1/1 1/15 3/21 4/29 5/3 5/5 9/23 11/3 11/23"},
      {1959, "1/1 1/15 3/21 4/10 4/29 5/3 5/5 9/24 11/3 11/23"},
      {1973, "1/1 1/15 2/11 3/21 4/29 4/30s 5/3 5/5 9/15 9/23 9/24s 10/10 11/3 11/23"},
      {1986, "1/1 1/15 2/11 3/21 4/29 5/3 5/5 9/15 9/23 10/10 11/3 11/23 11/24s"},
      {1987, "1/1 1/15 2/11 3/21 4/29 5/3 5/4s 5/5 9/15 9/23 10/10 11/3 11/23"},
      {1989, "1/1 1/2s 1/15 1/16s 2/11 2/24 3/21 4/29 5/3 5/4c 5/5 9/15 9/23 10/10 11/3 "
             "11/23 12/23"},
      {1990, "1/1 1/15 2/11 2/12s 3/21 4/29 4/30s 5/3 5/4c 5/5 9/15 9/23 9/24s 10/10 11/3 "
             "11/12 11/23 12/23 12/24s"},
      {1991, "1/1 1/15 2/11 3/21 4/29 5/3 5/4c 5/5 5/6s 9/15 9/16s 9/23 10/10 11/3 11/4s "
             "11/23 12/23"},
      {1993, "1/1 1/15 2/11 3/20 4/29 5/3 5/4c 5/5 6/9 9/15 9/23 10/10 10/11s 11/3 11/23 "
             "12/23"},
      {2006, "1/1 1/2s 1/9 2/11 3/21 4/29 5/3 5/4c 5/5 7/17 9/18 9/23 10/9 11/3 11/23 12/23"},
      {2007, "1/1 1/8 2/11 2/12s 3/21 4/29 4/30s 5/3 5/4 5/5 7/16 9/17 9/23 9/24s 10/8 11/3 "
             "11/23 12/23 12/24s"},
      {2009, "1/1 1/12 2/11 3/20 4/29 5/3 5/4 5/5 5/6s 7/20 9/21 9/22c 9/23 10/12 11/3 11/23 "
             "12/23"},
      {2015, "1/1 1/12 2/11 3/21 4/29 5/3 5/4 5/5 5/6s 7/20 9/21 9/22c 9/23 10/12 11/3 11/23 "
             "12/23"},
      {2016, "1/1 1/11 2/11 3/20 3/21s 4/29 5/3 5/4 5/5 7/18 8/11 9/19 9/22 10/10 11/3 11/23 "
             "12/23"},
      {2019, "1/1 1/14 2/11 3/21 4/29 4/30c 5/1 5/2c 5/3 5/4 5/5 5/6s 7/15 8/11 8/12s 9/16 "
             "9/23 10/14 10/22 11/3 11/4s 11/23"},
      {2020, "1/1 1/13 2/11 2/23 2/24s 3/20 4/29 5/3 5/4 5/5 5/6s 7/23 7/24 8/10 9/21 9/22 "
             "11/3 11/23"},
      {2021, "1/1 1/11 2/11 2/23 3/20 4/29 5/3 5/4 5/5 7/22 7/23 8/8 8/9s 9/20 9/23 11/3 "
             "11/23"},
      {2024, "1/1 1/8 2/11 2/12s 2/23 3/20 4/29 5/3 5/4 5/5 5/6s 7/15 8/11 8/12s 9/16 9/22 "
             "9/23s 10/14 11/3 11/4s 11/23"},
      {2025, "1/1 1/13 2/11 2/23 2/24s 3/20 4/29 5/3 5/4 5/5 5/6s 7/21 8/11 9/15 9/23 10/13 "
             "11/3 11/23 11/24s"},
      {2026, "1/1 1/12 2/11 2/23 3/20 4/29 5/3 5/4 5/5 5/6s 7/20 8/11 9/21 9/22c 9/23 10/12 "
             "11/3 11/23"},
      {2027, "1/1 1/11 2/11 2/23 3/21 3/22s 4/29 5/3 5/4 5/5 7/19 8/11 9/20 9/23 10/11 11/3 "
             "11/23"},
      {2100, "1/1 1/11 2/11 2/23 3/20 4/29 5/3 5/4 5/5 7/19 8/11 9/20 9/23 10/11 11/3 11/23"},
      {2150, "1/1 1/12 2/11 2/23 3/21 4/29 5/3 5/4 5/5 5/6s 7/20 8/11 9/21 9/22c 9/23 10/12 "
             "11/3 11/23"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(YearMismatches(c.year, c.holidays, HolidayRules::Current), "") << c.year;
  }
}

// Until Mountain Day was added in 2016 the law had the days of the 2007 rule
// table, so the two rule sets must agree on every day from the law's start.
TEST(CalendarCurrent, AgreesWithTheLaw2007TableUpTo2015) {
  std::ostringstream mismatches;
  for (int dayNumber = 0;; ++dayNumber) {
    const std::time_t t = LocalNoon(1948, 7, 20 + dayNumber);
    if (LocalFields(t).tm_year + 1900 > 2015) {
      break;
    }
    const DayCode law2007 = ClassifyDay(t, HolidayRules::Law2007);
    const DayCode current = ClassifyDay(t, HolidayRules::Current);
    if (law2007 != current) {
      mismatches << "day " << dayNumber << " after 1948-07-20: " << static_cast<int>(law2007)
                 << " against " << static_cast<int>(current) << '\n';
    }
  }
  EXPECT_EQ(mismatches.str(), "");
}

TEST(CalendarCurrent, NationalHolidaysBeginWithTheLaw) {
  EXPECT_FALSE(IsNationalHoliday(MakeDate(1948, 5, 3)));
  EXPECT_FALSE(IsNationalHoliday(MakeDate(1948, 7, 19)));
  EXPECT_TRUE(IsNationalHoliday(MakeDate(1948, 9, 23)));
}

TEST(CalendarCurrent, SubstituteHolidayRuleFrom2007) {
  // A Sunday holiday followed by two holidays passes its substitute to 6 May.
  EXPECT_TRUE(IsSubstituteHoliday(MakeDate(2009, 5, 6)));
  EXPECT_TRUE(IsSubstituteHoliday(MakeDate(2008, 5, 6)));
  EXPECT_FALSE(IsSubstituteHoliday(MakeDate(2010, 5, 6)));
  // A national holiday is never a substitute holiday, nor a day before the rule.
  EXPECT_FALSE(IsSubstituteHoliday(MakeDate(2009, 5, 4)));
  EXPECT_FALSE(IsSubstituteHoliday(MakeDate(1973, 2, 12)));
}

TEST(CalendarCurrent, CitizensHolidayRule) {
  // Before the 1985 amendment a day between two holidays was an ordinary day.
  EXPECT_FALSE(IsCitizensHoliday(MakeDate(1985, 5, 4)));
  // Until 2006 a Sunday or a substitute holiday between two holidays stays as it is.
  EXPECT_FALSE(IsCitizensHoliday(MakeDate(1986, 5, 4)));
  EXPECT_FALSE(IsCitizensHoliday(MakeDate(1987, 5, 4)));
  EXPECT_TRUE(IsCitizensHoliday(MakeDate(1988, 5, 4)));
  // From 2007 any day between two national holidays, as around 1 May 2019.
  EXPECT_TRUE(IsCitizensHoliday(MakeDate(2019, 4, 30)));
  EXPECT_TRUE(IsCitizensHoliday(MakeDate(2019, 5, 2)));
  EXPECT_FALSE(IsCitizensHoliday(MakeDate(2019, 5, 4)));
}

}  // namespace
}  // namespace hiyomi
