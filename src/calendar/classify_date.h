#pragma once

#include "calendar/civil_date.h"
#include "calendar/holidays.h"

namespace hiyomi {

// The class of a date of Japan's calendar, whatever the machine's time zone.
// Days before the holiday law (1948-07-20) get their weekday code.
DayCode ClassifyDate(const CivilDate& date, HolidayRules rules);

}  // namespace hiyomi
