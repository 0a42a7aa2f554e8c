#pragma once

namespace hiyomi {

// Apparent geocentric ecliptic longitudes in degrees, of the true equinox of
// date, at the Julian ephemeris day jde. libnova gives the geometric
// positions on the mean ecliptic of J2000: the Sun from VSOP87, the Moon
// from ELP 2000-82B (its series cut at 1e-7 rad, about 0.02", which moves a
// new moon by well under a second). They are carried to the ecliptic and
// equinox of date by the rigorous ecliptic precession of Meeus, Astronomical
// Algorithms (21.5 and 21.7), then given libnova's IAU 1980 nutation in
// longitude, and the Sun the annual aberration.
double SunApparentLongitude(double jde);
double MoonApparentLongitude(double jde);

}  // namespace hiyomi
