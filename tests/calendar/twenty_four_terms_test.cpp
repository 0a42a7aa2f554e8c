#include <gtest/gtest.h>

#include <libnova/nutation.h>
#include <libnova/precession.h>
#include <libnova/solar.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>

#include "calendar/astro_time.h"
#include "calendar/sun_longitude_day.h"
#include "calendar/twenty_four_terms.h"

namespace hiyomi {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kJ2000 = 2451545.0;
constexpr double kMinutesPerDay = 1440;

double MeanObliquity(double jde) {
  const double t = (jde - kJ2000) / 36525;
  return 23.4392911 - (46.8150 * t + 0.00059 * t * t - 0.001813 * t * t * t) / 3600;
}

// The second method: libnova's VSOP87 Sun on the ecliptic of J2000, turned
// to the equator of J2000, carried to the equator of date by libnova's
// equatorial precession (the angles zeta, z, theta of IAU 1976, not the
// ecliptic precession of the product), back to the mean ecliptic of date,
// then nutation and aberration.
double SecondSunLongitude(double jde) {
  ln_helio_posn sun{};
  ln_get_solar_geom_coords(jde, &sun);
  const double lambda = sun.L * kDegree;
  const double beta = sun.B * kDegree;
  const double e0 = MeanObliquity(kJ2000) * kDegree;
  ln_equ_posn j2000{};
  j2000.ra = std::atan2(std::sin(lambda) * std::cos(e0) - std::tan(beta) * std::sin(e0), std::cos(lambda)) / kDegree;
  j2000.dec = std::asin(std::sin(beta) * std::cos(e0) + std::cos(beta) * std::sin(e0) * std::sin(lambda)) / kDegree;
  ln_equ_posn ofDate{};
  ln_get_equ_prec(&j2000, jde, &ofDate);
  const double alpha = ofDate.ra * kDegree;
  const double delta = ofDate.dec * kDegree;
  const double e = MeanObliquity(jde) * kDegree;
  const double longitude =
      std::atan2(std::sin(alpha) * std::cos(e) + std::tan(delta) * std::sin(e), std::cos(alpha)) / kDegree;
  ln_nutation nutation{};
  ln_get_nutation(jde, &nutation);
  return longitude + nutation.longitude - 20.4898 / 3600 / sun.R;
}

// Secant steps on the second longitude from the Sun's mean motion.
double SecondInstantJst(int year, int longitude) {
  double before = JdeOfDate(year, 1, 1) + std::fmod(longitude - 280 + 720, 360) / 0.98565;
  double after = before + 1;
  double errorBefore = SignedDegrees(SecondSunLongitude(before) - longitude);
  while (std::fabs(after - before) > 1e-7) {
    const double errorAfter = SignedDegrees(SecondSunLongitude(after) - longitude);
    const double next = after - errorAfter * (after - before) / (errorAfter - errorBefore);
    before = after;
    errorBefore = errorAfter;
    after = next;
  }
  return JdUtFromJde(after) - kJulianDayOfUnixEpoch + kJstHours / 24;
}

std::string DateText(long long day) {
  const CivilDate date = CivilFromDays(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// Every solar term and every longitude of a 雑節 from 1900 to 2100 against
// the second method. Both must give the same day, and within a minute of
// each other; the instants within two minutes of midnight JST, whose day the
// uncertainty of ΔT can change, are the ones listed in the README.
TEST(CalendarTwentyFourTerms, EveryTermFrom1900To2100AgreesWithASecondMethod) {
  int longitudes[30];
  int count = 0;
  for (const SolarTerm& term : SolarTermsInYearOrder()) longitudes[count++] = term.longitude;
  for (const int longitude : {27, 80, 100, 117, 207, 297}) longitudes[count++] = longitude;

  std::ostringstream misses;
  std::ostringstream nearMidnight;
  for (int year = 1900; year <= 2100; ++year) {
    for (const int longitude : longitudes) {
      const double first = SunLongitudeJstDays(year, longitude);
      const double second = SecondInstantJst(year, longitude);
      const double minutesApart = std::fabs(first - second) * kMinutesPerDay;
      if (minutesApart > 1 || SunLongitudeDay(year, longitude) != std::floor(second)) {
        misses << year << ' ' << longitude << ": " << minutesApart << " min\n";
      }
      if (std::fabs(first - std::round(first)) * kMinutesPerDay < 2) {
        nearMidnight << DateText(SunLongitudeDay(year, longitude)) << ' ' << longitude << '\n';
      }
    }
  }
  EXPECT_EQ(misses.str(), "");
  EXPECT_EQ(nearMidnight.str(),
            "1917-09-24 180\n1919-08-08 135\n1927-03-21 0\n1950-01-20 300\n1964-09-07 165\n"
            "1967-06-12 80\n1998-10-23 210\n2019-11-22 240\n2021-02-03 315\n2030-02-18 330\n"
            "2030-07-19 117\n2053-01-19 300\n2061-01-17 297\n2064-11-07 225\n2095-12-22 270\n");
}

// The instants the National Astronomical Observatory of Japan published for
// 2008 (暦要項), to the minute.
TEST(CalendarTwentyFourTerms, PublishedInstantsOf2008) {
  const int hoursAndMinutes[24][3] = {
      {1, 6, 825},   {1, 21, 144},  {2, 4, 2000},  {2, 19, 1550}, {3, 5, 1359},  {3, 20, 1448},
      {4, 4, 1846},  {4, 20, 151},  {5, 5, 1203},  {5, 21, 101},  {6, 5, 1612},  {6, 21, 859},
      {7, 7, 227},   {7, 22, 1955}, {8, 7, 1216},  {8, 23, 302},  {9, 7, 1514},  {9, 23, 45},
      {10, 8, 657},  {10, 23, 1009}, {11, 7, 1011}, {11, 22, 744}, {12, 7, 302},  {12, 21, 2104},
  };
  for (int index = 0; index < 24; ++index) {
    const auto [month, day, time] = hoursAndMinutes[index];
    const double published = DaysFromCivil(2008, month, day) + (time / 100 + time % 100 / 60.0) / 24;
    const SolarTerm& term = SolarTermsInYearOrder()[index];
    EXPECT_NEAR(SunLongitudeJstDays(2008, term.longitude), published, 1.0 / kMinutesPerDay) << term.name;
  }
}

// The days of the published almanacs: each term's day of the month, 小寒 to 冬至.
TEST(CalendarTwentyFourTerms, PublishedDays) {
  struct Year {
    int year;
    int days[24];
  };
  const Year years[] = {
      {2013, {5, 20, 4, 18, 5, 20, 5, 20, 5, 21, 5, 21, 7, 23, 7, 23, 7, 23, 8, 23, 7, 22, 7, 22}},
      {2024, {6, 20, 4, 19, 5, 20, 4, 19, 5, 20, 5, 21, 6, 22, 7, 22, 7, 22, 8, 23, 7, 22, 7, 21}},
      {2025, {5, 20, 3, 18, 5, 20, 4, 20, 5, 21, 5, 21, 7, 22, 7, 23, 7, 23, 8, 23, 7, 22, 7, 22}},
      {2027, {5, 20, 4, 19, 6, 21, 5, 20, 6, 21, 6, 21, 7, 23, 8, 23, 8, 23, 8, 24, 8, 22, 7, 22}},
  };
  for (const Year& year : years) {
    for (int index = 0; index < 24; ++index) {
      const int month = index / 2 + 1;
      const CivilDate date = MakeDate(year.year, month, year.days[index]);
      const char* name = SolarTermOn(date);
      EXPECT_STREQ(name ? name : "none", SolarTermsInYearOrder()[index].name)
          << year.year << '-' << month << '-' << year.days[index];
      EXPECT_EQ(SolarTermOn(DayBefore(date)), nullptr) << year.year << ' ' << index;
    }
  }
}

TEST(CalendarTwentyFourTerms, OnlyFrom1900To2100) {
  EXPECT_EQ(SolarTermOn(MakeDate(1899, 12, 22)), nullptr);
  EXPECT_EQ(SolarTermOn(MakeDate(2101, 2, 4)), nullptr);
  EXPECT_STREQ(SolarTermOn(CivilFromDays(SunLongitudeDay(2100, 270))), "冬至");
  EXPECT_STREQ(SolarTermOn(CivilFromDays(SunLongitudeDay(1900, 285))), "小寒");
}

}  // namespace
}  // namespace hiyomi
