#pragma once

#include <ctime>
#include <optional>

#include "calendar/holidays.h"

namespace hiyomi {

constexpr int kSunday = 0;
constexpr int kMonday = 1;
constexpr int kTuesday = 2;
constexpr int kWednesday = 3;
constexpr int kSaturday = 6;

// A day of the proleptic Gregorian calendar. weekday is 0 (Sunday) to 6 (Saturday).
struct CivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  int weekday = 4;
};

// The date of t in the C library's local time zone, or nothing when the
// conversion fails (an instant whose year does not fit the conversion).
// Uses localtime_r, so no storage is shared with other callers.
std::optional<CivilDate> LocalDateOf(std::time_t t);

// Days since 1970-01-01 of a proleptic Gregorian date, and back. Every
// year an int holds is valid.
long long DaysFromCivil(int year, int month, int day);
CivilDate CivilFromDays(long long days);
long long DayNumberOf(const CivilDate& date);

// The date with the given year, month and day, its weekday filled in.
CivilDate MakeDate(int year, int month, int day);

CivilDate DayBefore(const CivilDate& date);
CivilDate DayAfter(const CivilDate& date);

// True when date lies before the day given by year, month and day.
bool IsBefore(const CivilDate& date, int year, int month, int day);

// True when date is the n-th Monday of its month: a Monday whose day d
// satisfies (d - 1) / 7 == n - 1.
bool IsNthMonday(const CivilDate& date, int n);

// The code a day gets when it is no holiday: 1 Saturday, 2 Sunday, 0 otherwise.
DayCode WeekdayCodeOf(const CivilDate& date);

}  // namespace hiyomi
