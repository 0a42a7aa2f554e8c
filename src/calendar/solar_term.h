#pragma once

namespace hiyomi {

// The instant (Julian ephemeris day) in Gregorian year `year` at which the
// Sun's apparent longitude reaches `longitude` degrees (a multiple of 15 is
// a solar term: 0 the vernal equinox, 90 the summer solstice, 180 the
// autumnal equinox, 270 the winter solstice). Newton steps on the VSOP87
// longitude of sun_moon.h, converged to 0.1 s; VSOP87 and the nutation put
// it within a few seconds of the true instant.
double SolarLongitudeJde(int year, double longitude);

}  // namespace hiyomi
