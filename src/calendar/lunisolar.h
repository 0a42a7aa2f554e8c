#pragma once

#include <optional>
#include <string>

#include "calendar/civil_date.h"

namespace hiyomi {

// A day of the Japanese lunisolar calendar (旧暦).
struct LunarDate {
  int month = 1;      // 1..12
  int day = 1;        // 1..30
  bool leap = false;  // a leap month (閏月) repeats the number of the month before

  friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

constexpr int kFirstLunisolarYear = 1900;
constexpr int kLastLunisolarYear = 2100;

// The lunisolar date of a Gregorian date from 1900 to 2100, or nothing
// outside those years. A month begins on the day (Japan Standard Time) of
// its new moon. The month that holds the winter solstice is the 11th; when
// 13 months begin between two such months, the first of them that holds no
// principal solar term (中気) is the leap month and takes the number of the
// month before. This is the rule of the last official lunisolar calendar
// wherever it is unambiguous, and it makes the month after the 11th of 2033
// a leap 11th month, as the common almanacs decide that year.
std::optional<LunarDate> LunisolarDateOf(const CivilDate& date);

// "M/D", or "閏M/D" in a leap month.
std::string LunarDateText(const LunarDate& date);

// The 六曜 of a lunisolar date: (month + day) mod 6 counts 大安, 赤口,
// 先勝, 友引, 先負, 仏滅.
const char* RokuyoOf(const LunarDate& date);

}  // namespace hiyomi
