/*
 * Checks the name given to a holiday under each rule set, first on chosen dates and then over all
 * days from 1948 to 2150. The last test ties the names to the day codes: ClassifyDate and
 * HolidayName must agree on which days are holidays, so a change to one usually needs a change to
 * the other.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "calendar/classify_date.h"
#include "calendar/holiday_name.h"

namespace hiyomi {
namespace {

std::string NameOn(int year, int month, int day, HolidayRules rules) {
  return HolidayName(MakeDate(year, month, day), rules);
}

TEST(CalendarHolidayName, NamesUnderTheCurrentLaw) {
  struct Case {
    int year;
    int month;
    int day;
    const char* name;
  };
  // Dates are chosen where a name or its day changes: 29 April has three names, in 1988, 1989 and
  // 2007. An empty name means no holiday, as on 3 May 1948, before the law began.
  const Case cases[] = {
      {2027, 1, 1, "元日"},
      {1999, 1, 15, "成人の日"},
      {2027, 1, 11, "成人の日"},
      {1967, 2, 11, "建国記念の日"},
      {2020, 2, 23, "天皇誕生日"},
      {2020, 2, 24, "振替休日"},
      {1989, 2, 24, "昭和天皇の大喪の礼"},
      {2027, 3, 21, "春分の日"},
      {2027, 3, 22, "振替休日"},
      {1959, 4, 10, "皇太子明仁親王の結婚の儀"},
      {1988, 4, 29, "天皇誕生日"},
      {1989, 4, 29, "みどりの日"},
      {2006, 4, 29, "みどりの日"},
      {2007, 4, 29, "昭和の日"},
      {2019, 4, 30, "国民の休日"},
      {2019, 5, 1, "天皇の即位の日"},
      {2019, 5, 2, "国民の休日"},
      {1990, 5, 3, "憲法記念日"},
      {1988, 5, 4, "国民の休日"},
      {2007, 5, 4, "みどりの日"},
      {2027, 5, 5, "こどもの日"},
      {2009, 5, 6, "振替休日"},
      {1993, 6, 9, "皇太子徳仁親王の結婚の儀"},
      {1996, 7, 20, "海の日"},
      {2027, 7, 19, "海の日"},
      {2020, 7, 23, "海の日"},
      {2020, 7, 24, "スポーツの日"},
      {2021, 7, 23, "スポーツの日"},
      {2016, 8, 11, "山の日"},
      {2020, 8, 10, "山の日"},
      {2021, 8, 9, "振替休日"},
      {1966, 9, 15, "敬老の日"},
      {2027, 9, 20, "敬老の日"},
      {2026, 9, 22, "国民の休日"},
      {2027, 9, 23, "秋分の日"},
      {2107, 9, 23, "秋分の日"},
      {1966, 10, 10, "体育の日"},
      {2019, 10, 14, "体育の日"},
      {2022, 10, 10, "スポーツの日"},
      {2019, 10, 22, "即位礼正殿の儀"},
      {2027, 11, 3, "文化の日"},
      {1990, 11, 12, "即位礼正殿の儀"},
      {2027, 11, 23, "勤労感謝の日"},
      {2018, 12, 23, "天皇誕生日"},
      {2018, 12, 24, "振替休日"},
      {2019, 12, 23, ""},
      {2027, 1, 2, ""},
      {1948, 5, 3, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameOn(c.year, c.month, c.day, HolidayRules::Current), c.name)
        << c.year << '-' << c.month << '-' << c.day;
  }
}

TEST(CalendarHolidayName, The2007RulesKeepTheNamesOf2007) {
  struct Case {
    int year;
    int month;
    int day;
    const char* name;
  };
  // Later amendments must not show here: 10 October 2022 keeps the old name and 11 August 2016 has
  // none. In 2107 this table's formula puts the equinox on 24 September, while the current rules
  // put it on the 23rd.
  const Case cases[] = {
      {2022, 10, 10, "体育の日"},   {2020, 12, 23, "天皇誕生日"}, {2020, 2, 23, ""},
      {2016, 8, 11, ""},            {2008, 5, 6, "振替休日"},     {2009, 9, 22, "国民の休日"},
      {2107, 9, 24, "秋分の日"},    {2107, 9, 23, ""},            {2019, 5, 1, ""},
      {2007, 4, 29, "昭和の日"},    {2007, 4, 30, "振替休日"},    {1991, 5, 4, "国民の休日"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameOn(c.year, c.month, c.day, HolidayRules::Law2007), c.name)
        << c.year << '-' << c.month << '-' << c.day;
  }
}

// A day has a name exactly when it is a holiday, under either rule set.
TEST(CalendarHolidayName, EveryHolidayHasANameFrom1948To2150) {
  std::ostringstream faults;
  for (const HolidayRules rules : {HolidayRules::Law2007, HolidayRules::Current}) {
    for (CivilDate date = MakeDate(1948, 1, 1); date.year <= 2150; date = DayAfter(date)) {
      // Relies on the order of DayCode: the holiday codes must be CitizensHoliday and those above
      // it, the weekday codes below.
      const bool holiday = static_cast<int>(ClassifyDate(date, rules)) >= static_cast<int>(DayCode::CitizensHoliday);
      // Equality catches both faults: a holiday with an empty name (true, true) and a name on an
      // ordinary day (false, false).
      if (holiday == HolidayName(date, rules).empty()) {
        faults << date.year << '-' << date.month << '-' << date.day << '\n';
      }
    }
  }
  // Faulty dates are gathered first, so one failure lists them all.
  EXPECT_EQ(faults.str(), "");
}

}  // namespace
}  // namespace hiyomi
