/*
 * Finds the era of a date in a table of first days and writes era dates as Japanese text.
 */
#include "calendar/era.h"

namespace hiyomi {

namespace {

struct Era {
  const char* name;
  int year;
  int month;
  int day;
};

// Latest first.
constexpr Era kEras[] = {
    {"令和", 2019, 5, 1},
    {"平成", 1989, 1, 8},
    {"昭和", 1926, 12, 25},
    {"大正", 1912, 7, 30},
    {"明治", 1868, 1, 25},
};

}  // namespace

std::optional<EraDate> EraDateOf(const CivilDate& date) {
  // The first era that has begun by the date wins, which is right only while the table runs from
  // latest to earliest.
  for (const Era& era : kEras) {
    if (!IsBefore(date, era.year, era.month, era.day)) {
      // The era's first calendar year is year 1, however short: 2019-04-30 is 平成 31 and the next
      // day 令和 1.
      return EraDate{era.name, date.year - era.year + 1, date.month, date.day};
    }
  }
  return std::nullopt;
}

std::string EraYearText(const EraDate& date) {
  return std::string(date.era) + (date.year == 1 ? std::string("元") : std::to_string(date.year)) + "年";
}

std::string EraDateText(const EraDate& date) {
  return EraYearText(date) + std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
}

}  // namespace hiyomi
