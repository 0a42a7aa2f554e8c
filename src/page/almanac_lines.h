#pragma once

#include <string>
#include <vector>

#include "calendar/civil_date.h"
#include "calendar/moon_phase.h"
#include "layout/layout_settings.h"

namespace hiyomi {

// The symbol of a principal phase of the Moon on its day: 新月 "●",
// 上弦 "◐", 満月 "○", 下弦 "◑".
const char* MoonPhaseSymbol(MoonPhase phase);

// The almanac's lines of a day that the settings ask for, by each item's
// place (Day.SolarTerm, Day.Zassetsu, Day.MoonPhase, Day.MoonAge,
// Day.DayKanshi; items of one place in that order): the solar term, the
// 雑節, the phase symbol and the age "月齢12.3" of the Moon, the day's 干支.
// An item with nothing on the day gives no line; the Sun and the Moon are
// known from 1900 to 2100 only.
std::vector<std::string> AlmanacLines(const CivilDate& date, const LayoutSettings::Day& day);

}  // namespace hiyomi
