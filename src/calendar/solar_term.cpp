#include "calendar/solar_term.h"

#include <cmath>
#include <numbers>

#include "calendar/astro_time.h"
#include "calendar/sun_moon.h"

namespace hiyomi {

namespace {

constexpr double kTropicalYear = 365.2422;
constexpr double kSunDegreesPerDay = 360 / kTropicalYear;
constexpr double kLongitudeOnJanuaryFirst = 280;
constexpr double kJ2000 = 2451545.0;
constexpr double kConverged = 1e-6;  // days, about 0.1 s
constexpr int kMostSteps = 12;

// The Sun's speed along the ecliptic in degrees a day: the mean speed, made
// faster near perihelion by the orbit's eccentricity (0.0167). Within 0.1 %
// of the true speed.
double SunSpeed(double jde) {
  const double meanAnomaly = (357.52911 + 0.98560028 * (jde - kJ2000)) * std::numbers::pi / 180;
  return kSunDegreesPerDay * (1 + 2 * 0.0167 * std::cos(meanAnomaly));
}

}  // namespace

// Newton steps: each cuts the error about a thousandfold, so three or four
// steps reach the limit from a first guess within a day or two.
double SolarLongitudeJde(int year, double longitude) {
  const double daysFromNewYear =
      std::fmod(longitude - kLongitudeOnJanuaryFirst + 720, 360) / kSunDegreesPerDay;
  double jde = JdeOfDate(year, 1, 1) + daysFromNewYear;
  for (int step = 0; step < kMostSteps; ++step) {
    const double correction = SignedDegrees(longitude - SunApparentLongitude(jde)) / SunSpeed(jde);
    jde += correction;
    if (std::fabs(correction) < kConverged) break;
  }
  return jde;
}

}  // namespace hiyomi
