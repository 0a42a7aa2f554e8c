#pragma once

namespace hiyomi {

// Instants are Julian days: jdUt counts days of Universal Time, jde days of
// Terrestrial Time (the time of the ephemerides).

constexpr double kJulianDayOfUnixEpoch = 2440587.5;  // 1970-01-01 00:00 UT
constexpr double kJstHours = 9;                        // Japan Standard Time is UTC+9

double JdeFromJdUt(double jdUt);
double JdUtFromJde(double jde);

// The Japan Standard Time date of an instant, as days since 1970-01-01.
long long JstDayNumber(double jdUt);

// The Julian day (TT) of 00:00 UT on 1 January of a year and of a date.
double JdeOfDate(int year, int month, int day);

// Degrees folded into -180 .. 180.
double SignedDegrees(double degrees);

}  // namespace hiyomi
