/*
 * Builds the strings a calendar page needs, namely weekday names, day cell texts and picture paths
 * for a month, and works out the weekday a month starts on. The functions keep no state between
 * calls; DayText takes its name part from WeekdayName.
 */
#include "day_text.h"

#include <algorithm>
#include <cstdio>

namespace hiyomi {

const char* WeekdayName(int cellIndex, bool japanese) {
  static const char* const kNames[7] = {"sun", "mon", "tue", "wed", "thr", "fri", "sat"};
  static const char* const kJapaneseNames[7] = {"日", "月", "火", "水", "木", "金", "土"};
  const int weekday = cellIndex % 7;
  return japanese ? kJapaneseNames[weekday] : kNames[weekday];
}

std::string DayText(const LayoutSettings::Day& day, int dayOfMonth, int cellIndex) {
  const bool withName = day.str == 1;
  const bool downColumns = day.direction != 0;
  const bool withNumber = day.dateStr != 0;
  if (!withName && !withNumber) return {};

  const std::string prefix(static_cast<std::size_t>(std::clamp(day.spacer, 0, kMaxDaySpacer)), '\n');
  const std::string name = WeekdayName(cellIndex, day.strJa == 1);
  const std::string number = std::to_string(dayOfMonth);
  std::string padded = number;
  // Padding to two characters makes the name after it start in the same column for day 5 as for
  // day 15.
  if (padded.size() < 2) padded.resize(2, ' ');

  // Day 5 in cell 3 with one spacer gives "\n5\n\nwed" here; with a direction set, the next line
  // gives " \n5", five spaces and "wed".
  if (withName && !downColumns) return withNumber ? prefix + number + "\n\n" + name : prefix + name;
  if (withName) return withNumber ? " " + prefix + padded + "    " + name : " " + prefix + name;
  return downColumns ? " " + prefix + padded : prefix + number;
}

int WeekdayOfFirstDay(int year, int month) {
  int y = year;
  int m = month;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year. January 2025 becomes month 13 of 2024: the sum is 2551, and 2551
  // mod 7 is 3, a Wednesday.
  if (m <= 2) {
    m += 12;
    y -= 1;
  }
  return (y + y / 4 - y / 100 + y / 400 + (13 * m + 8) / 5 + 1) % 7;
}

std::string ReplaceMonthMark(const std::string& path, int month) {
  std::string result = path;
  const std::size_t mark = result.find("%M");
  if (mark == std::string::npos) return result;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", month);
  result.replace(mark, 2, digits, 2);
  return result;
}

}  // namespace hiyomi
