#pragma once

#include "calendar/civil_date.h"
#include "calendar/holidays.h"

namespace hiyomi {

// True when date is a national holiday under the holiday law as in force
// today, with every change of date since the law began on 20 July 1948. The
// one-off days set by their own laws (imperial weddings, the state funeral,
// the enthronement days) count as national holidays.
bool IsNationalHoliday(const CivilDate& date);

// True when date is a substitute holiday for a national holiday on a Sunday.
bool IsSubstituteHoliday(const CivilDate& date);

// True when date is a citizens' holiday: a day between two national holidays.
bool IsCitizensHoliday(const CivilDate& date);

// The class of date under the holiday law as in force today.
DayCode ClassifyCurrent(const CivilDate& date);

}  // namespace hiyomi
