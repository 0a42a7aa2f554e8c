#pragma once

#include <optional>

#include "calendar/civil_date.h"

namespace hiyomi {

// The four principal phases, by the Moon's apparent longitude less the
// Sun's: 新月 0, 上弦 90, 満月 180, 下弦 270 degrees.
enum class MoonPhase { New = 0, FirstQuarter = 1, Full = 2, LastQuarter = 3 };

// "新月", "上弦", "満月", "下弦".
const char* MoonPhaseName(MoonPhase phase);

// The instant (Julian ephemeris day) of the phase in lunation k (new_moon.h):
// the quarters and the full moon that follow that lunation's new moon.
// Secant steps on the ephemerides of sun_moon.h from the new moon plus the
// phase's share of a mean month, converged to 0.01 s.
double MoonPhaseJde(int lunation, MoonPhase phase);

// The Moon on a day of Japan Standard Time from 1900 to 2100: the phase
// whose instant falls on the day, if any, and the age (月齢), the days since
// the last new moon at noon JST, rounded to a tenth.
struct MoonOfDay {
  std::optional<MoonPhase> phase;
  double ageAtNoon = 0;
};
MoonOfDay MoonOn(const CivilDate& date);

}  // namespace hiyomi
