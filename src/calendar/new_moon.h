#pragma once

namespace hiyomi {

// Lunations are numbered as in Meeus: lunation 0 is the new moon of
// 6 January 2000, lunation k the k-th after it (negative before it).

// The lunation whose new moon lies nearest to jde.
int LunationNear(double jde);

// The new moon of lunation k by the series of Meeus, Astronomical
// Algorithms, chapter 49 (Julian ephemeris day). Meeus gives its error
// against ELP 2000-82 as a few seconds, at most about 17 s.
double SeriesNewMoonJde(int k);

// The new moon of lunation k (Julian ephemeris day): the instant at which the
// apparent longitudes of the Moon and the Sun are equal, found from the
// series' instant by a secant step on the ephemerides of sun_moon.h, which
// lands within 0.01 s of their root; the ephemerides put that within a few
// seconds of the true instant.
double NewMoonJde(int k);

}  // namespace hiyomi
