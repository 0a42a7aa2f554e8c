#pragma once

namespace hiyomi {

// The instant at which the Sun's apparent longitude reaches `longitude`
// degrees in Gregorian year `year` (solar_term.h), in days of Japan Standard
// Time since 1970-01-01 00:00 JST: its whole part is the day of the event.
double SunLongitudeJstDays(int year, int longitude);

// The Japan Standard Time day of that instant, as days since 1970-01-01.
long long SunLongitudeDay(int year, int longitude);

}  // namespace hiyomi
