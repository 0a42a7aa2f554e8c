/*
 * Converts between calendar dates and day counts from 1970-01-01, and builds the other date
 * helpers on that pair. Inside the conversions a year starts on 1 March, which puts the leap day
 * last, and years are grouped in eras of 400 years, or 146097 days. Moving to a neighbouring day
 * goes through the day count, so month ends, leap days and the weekday need no cases of their own.
 */
#include "calendar/civil_date.h"

namespace hiyomi {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's
// days_from_civil), valid for every year an int holds.
long long DaysFromCivil(int year, int month, int day) {
  const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted first to get the floor: y = -1
  // gives era -1 and yearOfEra 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yearOfEra = y - era * 400;
  // Months count from March as 0, and (153 * m + 2) / 5 is the number of days before month m: 0
  // for March, 31 for April, 61 for May.
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(long long days) {
  const long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long dayOfEra = z - era * 146097;
  // The corrections take out leap days before dividing by 365. Day 1460, a 29 February, gives 1459
  // / 365 = 3; without them it would fall into year 4.
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year that began the calendar year before, hence
  // the added 1.
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  // 1970-01-01 was a Thursday (4).
  const long long weekday = ((days % 7) + 7 + 4) % 7;
  return CivilDate{static_cast<int>(year), month, day, static_cast<int>(weekday)};
}

std::optional<CivilDate> LocalDateOf(std::time_t t) {
  std::tm fields{};
  if (localtime_r(&t, &fields) == nullptr) {
    return std::nullopt;
  }
  return CivilDate{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_wday};
}

// A day past the month's end rolls over: 29 February 2023 becomes 1 March. The month must be 1 to
// 12.
CivilDate MakeDate(int year, int month, int day) {
  return CivilFromDays(DaysFromCivil(year, month, day));
}

long long DayNumberOf(const CivilDate& date) { return DaysFromCivil(date.year, date.month, date.day); }

CivilDate DayBefore(const CivilDate& date) {
  return CivilFromDays(DaysFromCivil(date.year, date.month, date.day) - 1);
}

CivilDate DayAfter(const CivilDate& date) {
  return CivilFromDays(DaysFromCivil(date.year, date.month, date.day) + 1);
}

bool IsBefore(const CivilDate& date, int year, int month, int day) {
  if (date.year != year) {
    return date.year < year;
  }
  if (date.month != month) {
    return date.month < month;
  }
  return date.day < day;
}

bool IsNthMonday(const CivilDate& date, int n) {
  return date.weekday == kMonday && (date.day - 1) / 7 == n - 1;
}

DayCode WeekdayCodeOf(const CivilDate& date) {
  if (date.weekday == kSaturday) {
    return DayCode::Saturday;
  }
  if (date.weekday == kSunday) {
    return DayCode::Sunday;
  }
  return DayCode::Weekday;
}

}  // namespace hiyomi
