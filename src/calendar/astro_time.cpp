#include "calendar/astro_time.h"

#include <cmath>

#include "calendar/delta_t.h"

namespace hiyomi {

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerYear = 365.25;

double DecimalYear(double jd) { return 2000 + (jd - kJ2000) / kDaysPerYear; }

}  // namespace

double JdeFromJdUt(double jdUt) { return jdUt + DeltaTSeconds(DecimalYear(jdUt)) / kSecondsPerDay; }

// ΔT changes by well under a second a day, so one step back is exact enough.
double JdUtFromJde(double jde) { return jde - DeltaTSeconds(DecimalYear(jde)) / kSecondsPerDay; }

long long JstDayNumber(double jdUt) {
  return static_cast<long long>(std::floor(jdUt - kJulianDayOfUnixEpoch + kJstHours / 24));
}

double JdeOfDate(int year, int month, int day) {
  // Meeus, Astronomical Algorithms, chapter 7, for Gregorian dates.
  int y = year;
  int m = month;
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const int a = y / 100;
  const int b = 2 - a + a / 4;
  return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + day + b - 1524.5;
}

double SignedDegrees(double degrees) {
  const double folded = std::fmod(degrees, 360.0);
  if (folded > 180) return folded - 360;
  if (folded < -180) return folded + 360;
  return folded;
}

}  // namespace hiyomi
