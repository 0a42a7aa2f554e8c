#pragma once

#include <string>

#include "layout/layout_settings.h"

namespace hiyomi {

// The longest run of line feeds ahead of a day text.
constexpr int kMaxDaySpacer = 40;

// Short weekday name of a cell: index mod 7 from "sun" to "sat", or in
// Japanese from "日" to "土".
const char* WeekdayName(int cellIndex, bool japanese = false);

// The text of day `dayOfMonth` in cell `cellIndex`, from Day.Str,
// Day.StrJa, Day.Direction, Day.DateStr and Day.Spacer (limited to 0..40).
std::string DayText(const LayoutSettings::Day& day, int dayOfMonth, int cellIndex);

// Weekday of the first day of a month, 0 Sunday to 6 Saturday.
int WeekdayOfFirstDay(int year, int month);

// The path with its first "%M" replaced by the two-digit month.
std::string ReplaceMonthMark(const std::string& path, int month);

}  // namespace hiyomi
