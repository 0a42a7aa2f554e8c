#pragma once

#include <string>

#include "calendar/civil_date.h"
#include "calendar/holidays.h"

namespace hiyomi {

// The official Japanese name of the holiday on date under the rules, or an
// empty text when the date is no holiday: the national holidays with their
// renamings (みどりの日 on 29 April until 2006, then on 4 May; 体育の日
// becoming スポーツの日 in 2020 under the current law; 天皇誕生日 by
// era), the one-off days of 1959, 1989, 1990, 1993 and 2019, "振替休日"
// and "国民の休日". The 2007 rules keep the names as they stood in 2007.
std::string HolidayName(const CivilDate& date, HolidayRules rules);

}  // namespace hiyomi
