#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "calendar/astro_time.h"
#include "calendar/new_moon.h"

namespace hiyomi {
namespace {

constexpr double kSecondsPerDay = 86400;

// Two methods: the root of libnova's ephemerides and Meeus's new moon
// series, which he finds within about 17 s of ELP 2000-82. Every lunation
// from 1900 to 2100 must agree within 30 s.
TEST(CalendarNewMoon, EphemeridesAgreeWithTheSeriesFrom1900To2100) {
  const int first = LunationNear(JdeOfDate(1900, 1, 1));
  const int last = LunationNear(JdeOfDate(2101, 1, 1));
  std::ostringstream misses;
  double largest = 0;
  for (int k = first; k <= last; ++k) {
    const double difference = std::fabs(NewMoonJde(k) - SeriesNewMoonJde(k)) * kSecondsPerDay;
    largest = std::max(largest, difference);
    if (difference > 30) misses << "lunation " << k << ": " << difference << " s\n";
  }
  EXPECT_EQ(misses.str(), "");
  EXPECT_GT(largest, 0.5) << "the two methods must not be the same";
}

// Published instants (UT) from the almanacs.
TEST(CalendarNewMoon, KnownNewMoons) {
  struct Case {
    int year;
    int month;
    int day;
    int hourUt;
    int minuteUt;
  };
  const Case cases[] = {
      {2000, 1, 6, 18, 14},
      {2024, 2, 9, 22, 59},
  };
  for (const Case& c : cases) {
    const double ut = JdeOfDate(c.year, c.month, c.day) + (c.hourUt + c.minuteUt / 60.0) / 24;
    const double found = JdUtFromJde(NewMoonJde(LunationNear(ut)));
    EXPECT_NEAR(found, ut, 90 / kSecondsPerDay) << c.year << '-' << c.month << '-' << c.day;
  }
}

// Meeus, example 49.a: the new moon of 1977 February, 3h37m42s TD.
TEST(CalendarNewMoon, MeeusExample) {
  EXPECT_NEAR(NewMoonJde(LunationNear(2443192.6)), 2443192.65118, 30 / kSecondsPerDay);
}

TEST(CalendarNewMoon, LunationNearCountsFromJanuary2000) {
  EXPECT_EQ(LunationNear(2451550.1), 0);
  EXPECT_EQ(LunationNear(2451550.1 + 29.53), 1);
  EXPECT_EQ(LunationNear(2451550.1 - 29.53 * 1237), -1237);
}

}  // namespace
}  // namespace hiyomi
