/*
 * Finds the instant of a new moon in two stages: a mean lunation plus periodic corrections gives a
 * first instant, then one secant step on the apparent longitudes of Moon and Sun moves it to where
 * they agree. Both stages take a lunation number, which LunationNear supplies from a date. Times
 * are Julian ephemeris days throughout, so a caller that wants a civil day must convert them
 * first.
 */
#include "calendar/new_moon.h"

#include <cmath>
#include <numbers>

#include "calendar/astro_time.h"
#include "calendar/sun_moon.h"

namespace hiyomi {

namespace {

constexpr double kSynodicMonth = 29.530588861;
// The mean new moon of lunation 0. LunationNear and the series both count from it, which keeps
// their numbering in step.
constexpr double kLunationZeroJde = 2451550.09766;
constexpr double kSecantSpan = 0.001;  // days, about 86 s

double SinDeg(double degrees) { return std::sin(degrees * std::numbers::pi / 180); }

// The periodic terms of a new moon (Meeus, table 49.A) and the planetary
// arguments A1 .. A14.
double SeriesCorrection(double k, double t) {
  // Scales the terms that contain m, squared for 2 * m, as the eccentricity of the Earth's orbit
  // changes; the smallest terms leave it out.
  const double e = 1 - 0.002516 * t - 0.0000074 * t * t;
  const double m = 2.5534 + 29.10535670 * k - 0.0000014 * t * t - 0.00000011 * t * t * t;
  const double mp = 201.5643 + 385.81693528 * k + 0.0107582 * t * t + 0.00001238 * t * t * t -
                    0.000000058 * t * t * t * t;
  const double f = 160.7108 + 390.67050284 * k - 0.0016118 * t * t - 0.00000227 * t * t * t +
                   0.000000011 * t * t * t * t;
  const double omega = 124.7746 - 1.56375588 * k + 0.0020672 * t * t + 0.00000215 * t * t * t;

  // The coefficients are days, so the sum adds directly to the mean instant; the largest shifts it
  // by up to 9.8 hours.
  double sum = -0.40720 * SinDeg(mp) + 0.17241 * e * SinDeg(m) + 0.01608 * SinDeg(2 * mp) +
               0.01039 * SinDeg(2 * f) + 0.00739 * e * SinDeg(mp - m) -
               0.00514 * e * SinDeg(mp + m) + 0.00208 * e * e * SinDeg(2 * m) -
               0.00111 * SinDeg(mp - 2 * f) - 0.00057 * SinDeg(mp + 2 * f) +
               0.00056 * e * SinDeg(2 * mp + m) - 0.00042 * SinDeg(3 * mp) +
               0.00042 * e * SinDeg(m + 2 * f) + 0.00038 * e * SinDeg(m - 2 * f) -
               0.00024 * e * SinDeg(2 * mp - m) - 0.00017 * SinDeg(omega) -
               0.00007 * SinDeg(mp + 2 * m) + 0.00004 * SinDeg(2 * mp - 2 * f) +
               0.00004 * SinDeg(3 * m) + 0.00003 * SinDeg(mp + m - 2 * f) +
               0.00003 * SinDeg(2 * mp + 2 * f) - 0.00003 * SinDeg(mp + m + 2 * f) +
               0.00003 * SinDeg(mp - m + 2 * f) - 0.00002 * SinDeg(mp - m - 2 * f) -
               0.00002 * SinDeg(3 * mp + m) + 0.00002 * SinDeg(4 * mp);

  struct Planetary {
    double coefficient;
    double base;
    double perLunation;
  };
  constexpr Planetary kPlanetary[] = {
      {0.000325, 299.77, 0.107408}, {0.000165, 251.88, 0.016321}, {0.000164, 251.83, 26.651886},
      {0.000126, 349.42, 36.412478}, {0.000110, 84.66, 18.206239}, {0.000062, 141.74, 53.303771},
      {0.000060, 207.14, 2.453732},  {0.000056, 154.84, 7.306860}, {0.000047, 34.52, 27.261239},
      {0.000042, 207.19, 0.121824},  {0.000040, 291.34, 1.844379}, {0.000037, 161.72, 24.198154},
      {0.000035, 239.56, 25.513099}, {0.000023, 331.55, 3.592518},
  };
  for (const Planetary& p : kPlanetary) {
    double argument = p.base + p.perLunation * k;
    // Only the first argument has a quadratic part, and it is recognized by its position, so that
    // row must stay first.
    if (&p == &kPlanetary[0]) argument -= 0.009173 * t * t;
    sum += p.coefficient * SinDeg(argument);
  }
  return sum;
}

// The secant step needs a value that runs through zero at the new moon; an unfolded 359.9 degrees
// would look far from the root.
double Elongation(double jde) {
  return SignedDegrees(MoonApparentLongitude(jde) - SunApparentLongitude(jde));
}

}  // namespace

int LunationNear(double jde) {
  // Counts mean months, so about midway between two new moons the result can be one off;
  // LunationBeginningBy in lunisolar.cpp therefore walks to the exact one.
  return static_cast<int>(std::lround((jde - kLunationZeroJde) / kSynodicMonth));
}

double SeriesNewMoonJde(int lunation) {
  const double k = lunation;
  const double t = k / 1236.85;
  const double mean = kLunationZeroJde + kSynodicMonth * k + 0.00015437 * t * t -
                      0.000000150 * t * t * t + 0.00000000073 * t * t * t * t;
  return mean + SeriesCorrection(k, t);
}

// The series lies within about 20 s of the root; the elongation grows by
// 10 to 15 degrees a day and bends little over a minute, so one secant step
// through the series' instant and a point 86 s after it lands within
// 0.01 s of the root.
double NewMoonJde(int k) {
  const double first = SeriesNewMoonJde(k);
  const double second = first + kSecantSpan;
  const double elongationFirst = Elongation(first);
  const double elongationSecond = Elongation(second);
  // With -0.002 degrees at first and 0.010 at second, this steps back 0.00083 days from second, to
  // about 14 s after first.
  return second - elongationSecond * (second - first) / (elongationSecond - elongationFirst);
}

}  // namespace hiyomi
