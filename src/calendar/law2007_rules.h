#pragma once

#include "calendar/civil_date.h"
#include "calendar/holidays.h"

namespace hiyomi {

// The rule table as the holiday law stood in 2007, for a date on or after
// the start of the holiday law (1948-07-20).
DayCode ClassifyLaw2007(const CivilDate& date);

}  // namespace hiyomi
