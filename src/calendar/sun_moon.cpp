/*
 * Computes where Sun and Moon appear on the ecliptic of date: libnova's J2000 position is
 * precessed, then nutation is added, and for the Sun aberration is subtracted. Results are not
 * folded into 0 to 360, so callers must fold any difference they form.
 */
#include "calendar/sun_moon.h"

#include <libnova/lunar.h>
#include <libnova/nutation.h>
#include <libnova/solar.h>

#include <cmath>
#include <numbers>

namespace hiyomi {

namespace {

constexpr double kMoonSeriesCut = 1e-7;
constexpr double kAberrationDegreesAtOneAu = 20.4898 / 3600;
constexpr double kJ2000 = 2451545.0;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kRadiansPerArcsecond = kRadiansPerDegree / 3600;

// Longitude on the ecliptic of date of a point given on the mean ecliptic
// of J2000, in degrees.
double LongitudeOfDate(double longitudeJ2000, double latitudeJ2000, double jde) {
  const double t = (jde - kJ2000) / 36525;
  const double eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) * kRadiansPerArcsecond;
  // This pi is an angle of the precession, not the circle constant.
  const double pi = 174.876384 * kRadiansPerDegree + (-869.8089 * t + 0.03536 * t * t) * kRadiansPerArcsecond;
  const double p = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) * kRadiansPerArcsecond;
  const double lambda = longitudeJ2000 * kRadiansPerDegree;
  const double beta = latitudeJ2000 * kRadiansPerDegree;
  const double a = std::cos(eta) * std::cos(beta) * std::sin(pi - lambda) - std::sin(eta) * std::sin(beta);
  const double b = std::cos(beta) * std::cos(pi - lambda);
  // atan2 keeps the quadrant. At J2000 itself eta and p are 0, and the input longitude comes back,
  // give or take a full turn.
  return (p + pi - std::atan2(a, b)) / kRadiansPerDegree;
}

double NutationInLongitude(double jde) {
  ln_nutation nutation{};
  ln_get_nutation(jde, &nutation);
  // The same amount goes to both bodies, so it cancels in Moon less Sun but still shifts the solar
  // terms.
  return nutation.longitude;
}

}  // namespace

double SunApparentLongitude(double jde) {
  ln_helio_posn sun{};
  ln_get_solar_geom_coords(jde, &sun);
  // sun.R is the distance in astronomical units, so the shift grows slightly when the Sun is
  // nearer.
  return LongitudeOfDate(sun.L, sun.B, jde) + NutationInLongitude(jde) - kAberrationDegreesAtOneAu / sun.R;
}

double MoonApparentLongitude(double jde) {
  ln_lnlat_posn moon{};
  ln_get_lunar_ecl_coords(jde, &moon, kMoonSeriesCut);
  return LongitudeOfDate(moon.lng, moon.lat, jde) + NutationInLongitude(jde);
}

}  // namespace hiyomi
