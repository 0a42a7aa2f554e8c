#pragma once

#include <ctime>

#include "calendar/civil_date.h"
#include "calendar/holidays.h"

namespace hiyomi {

// The rule table as the holiday law stood in 2007, for the day of t whose
// local date is date. t lies on or after the start of the holiday law.
DayCode ClassifyLaw2007(std::time_t t, const CivilDate& date);

}  // namespace hiyomi
