#pragma once

#include <ctime>

namespace hiyomi {

// The class of one calendar day. Holiday codes (3, 4, 5) take precedence
// over the weekday codes.
enum class DayCode : int {
  Weekday = 0,
  Saturday = 1,
  Sunday = 2,
  CitizensHoliday = 3,
  SubstituteHoliday = 4,
  NationalHoliday = 5,
};

// Which holiday law the rules follow.
//  Law2007: the rule table as the law stood in 2007 (the tool's classic rules).
//  Current: the law as in force today, with every change of date and one-off day.
enum class HolidayRules {
  Law2007,
  Current,
};

// Day of March of the vernal equinox holiday, or 99 outside 1948..2150.
int VernalEquinoxDay(int year);

// Day of September of the autumnal equinox holiday, or 99 outside 1948..2150.
int AutumnalEquinoxDay(int year);

// Classifies the local calendar day that contains the instant t.
DayCode ClassifyDay(std::time_t t, HolidayRules rules = HolidayRules::Law2007);

}  // namespace hiyomi
