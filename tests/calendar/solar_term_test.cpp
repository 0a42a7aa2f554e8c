/*
 * Checks the instants at which the Sun reaches a given longitude, as Julian ephemeris days,
 * against a separate series for the equinoxes and solstices, a textbook example and one equinox in
 * Japanese time. Differences in days are multiplied by 86400 where the limit is in seconds. The
 * test of the 24 terms needs no reference: it looks at their spacing and at the year the last one
 * falls in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "calendar/astro_time.h"
#include "calendar/solar_term.h"

namespace hiyomi {
namespace {

constexpr double kSecondsPerDay = 86400;

double CosDeg(double degrees) { return std::cos(degrees * std::numbers::pi / 180); }

// The second method: equinoxes and solstices by the series of Meeus,
// Astronomical Algorithms, chapter 27 (season 0 March, 1 June, 2 September,
// 3 December), which he finds within about a minute of VSOP87.
double SeriesSeasonJde(int year, int season) {
  // Thousands of years from 2000: 1900 gives -0.1 and 2150 gives 0.15.
  const double y = (year - 2000) / 1000.0;
  const double y2 = y * y, y3 = y2 * y, y4 = y3 * y;
  const double means[4] = {
      2451623.80984 + 365242.37404 * y + 0.05169 * y2 - 0.00411 * y3 - 0.00057 * y4,
      2451716.56767 + 365241.62603 * y + 0.00325 * y2 + 0.00888 * y3 - 0.00030 * y4,
      2451810.21715 + 365242.01767 * y - 0.11575 * y2 + 0.00337 * y3 + 0.00078 * y4,
      2451900.05952 + 365242.74049 * y - 0.06223 * y2 - 0.00823 * y3 + 0.00032 * y4,
  };
  const double mean = means[season];
  const double t = (mean - 2451545.0) / 36525;
  const double w = 35999.373 * t - 2.47;
  const double lambda = 1 + 0.0334 * CosDeg(w) + 0.0007 * CosDeg(2 * w);
  struct Term {
    double a;
    double b;
    double c;
  };
  constexpr Term kTerms[] = {
      {485, 324.96, 1934.136}, {203, 337.23, 32964.467}, {199, 342.08, 20.186},
      {182, 27.85, 445267.112}, {156, 73.14, 45036.886}, {136, 171.52, 22518.443},
      {77, 222.54, 65928.934},  {74, 296.72, 3034.906},   {70, 243.58, 9037.513},
      {58, 119.81, 33718.147},  {52, 297.17, 150.678},    {50, 21.02, 2281.226},
      {45, 247.54, 29929.562},  {44, 325.15, 31555.956},  {29, 60.93, 4443.417},
      {18, 155.12, 67555.328},  {17, 288.79, 4562.452},   {16, 198.04, 62894.029},
      {14, 199.76, 31436.921},  {12, 95.39, 14577.848},   {12, 287.11, 31931.756},
      {12, 320.81, 34777.259},  {9, 227.73, 1222.114},    {8, 15.45, 16859.074},
  };
  double s = 0;
  for (const Term& term : kTerms) s += term.a * CosDeg(term.b + term.c * t);
  // The sum counts in units of 0.00001 day, so the largest term, 485, moves the instant by about
  // seven minutes at most.
  return mean + 0.00001 * s / lambda;
}

TEST(CalendarSolarTerm, SeasonsAgreeWithTheSeriesFrom1900To2150) {
  std::ostringstream misses;
  for (int year = 1900; year <= 2150; ++year) {
    for (int season = 0; season < 4; ++season) {
      // Seasons 0 to 3 stand for the longitudes 0, 90, 180 and 270.
      const double difference =
          std::fabs(SolarLongitudeJde(year, 90 * season) - SeriesSeasonJde(year, season)) * kSecondsPerDay;
      if (difference > 90) misses << year << " season " << season << ": " << difference << " s\n";
    }
  }
  EXPECT_EQ(misses.str(), "");
}

// Meeus, example 27.a: the June solstice of 1962, JDE 2437837.39245.
TEST(CalendarSolarTerm, MeeusExample) {
  EXPECT_NEAR(SolarLongitudeJde(1962, 90), 2437837.39245, 60 / kSecondsPerDay);
}

// Every solar term of a year lies in that year, 15 degrees (about 15 days)
// after the one before.
TEST(CalendarSolarTerm, TermsFollowEachOtherThroughTheYear) {
  for (const int year : {1900, 2033, 2100}) {
    // 285 degrees is the first term of the civil year. Step 5 wraps round to 0, and step 23 ends
    // at 270 in December.
    double before = SolarLongitudeJde(year, 285);
    for (int step = 1; step < 24; ++step) {
      const double term = SolarLongitudeJde(year, (285 + 15 * step) % 360);
      EXPECT_GT(term - before, 14.5) << year << ' ' << step;
      EXPECT_LT(term - before, 16.0) << year << ' ' << step;
      before = term;
    }
    EXPECT_GE(before, JdeOfDate(year, 1, 1));
    EXPECT_LT(before, JdeOfDate(year + 1, 1, 1));
  }
}

// The autumnal equinox of 2107 falls late on 23 September in Japan.
TEST(CalendarSolarTerm, AutumnalEquinoxOf2107) {
  const double jst = JdUtFromJde(SolarLongitudeJde(2107, 180)) + kJstHours / 24;
  // 23:36 is 23.6 hours, 24 minutes short of midnight, so the five minutes allowed cannot reach
  // the next date.
  const double expected = JdeOfDate(2107, 9, 23) + (23 + 36 / 60.0) / 24;
  EXPECT_NEAR(jst, expected, 5 * 60 / kSecondsPerDay);
}

}  // namespace
}  // namespace hiyomi
