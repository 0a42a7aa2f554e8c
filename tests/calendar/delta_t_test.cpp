/*
 * Compares the modelled difference between terrestrial and universal time with observed values,
 * then checks that it keeps rising steadily to 2150.
 */
#include <gtest/gtest.h>

#include "calendar/delta_t.h"

namespace hiyomi {
namespace {

// Observed values of TT - UT (IERS and the historical tables).
TEST(CalendarDeltaT, FollowsTheObservedValues) {
  struct Case {
    double year;
    double seconds;
  };
  const Case cases[] = {
      {1900.0, -2.8}, {1920.0, 21.2}, {1950.0, 29.1}, {1975.0, 45.5},
      {2000.0, 63.8}, {2010.0, 66.1}, {2020.0, 69.4},
  };
  for (const Case& c : cases) {
    // Six seconds of slack allow for a smooth model that need not match each observation.
    EXPECT_NEAR(DeltaTSeconds(c.year), c.seconds, 6.0) << c.year;
  }
}

TEST(CalendarDeltaT, GrowsSmoothlyIntoTheFuture) {
  double before = DeltaTSeconds(2000);
  for (double year = 2001; year <= 2150; year += 1) {
    const double now = DeltaTSeconds(year);
    EXPECT_GT(now, before) << year;
    // A yearly step of 3 s or more would betray a jump in the curve.
    EXPECT_LT(now - before, 3.0) << year;
    before = now;
  }
}

}  // namespace
}  // namespace hiyomi
