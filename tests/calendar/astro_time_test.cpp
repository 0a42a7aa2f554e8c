/*
 * Checks the conversions from civil dates to Julian days, from Julian days to Japanese day numbers
 * and between the two time scales, plus the folding of angles.
 */
#include <gtest/gtest.h>

#include "calendar/astro_time.h"
#include "calendar/civil_date.h"

namespace hiyomi {
namespace {

TEST(CalendarAstroTime, JulianDaysOfDates) {
  // Julian days begin at noon, so midnight always ends in .5.
  EXPECT_DOUBLE_EQ(JdeOfDate(2000, 1, 1), 2451544.5);
  EXPECT_DOUBLE_EQ(JdeOfDate(1957, 10, 4), 2436115.5);
  EXPECT_DOUBLE_EQ(JdeOfDate(1900, 1, 1), 2415020.5);
  EXPECT_DOUBLE_EQ(JdeOfDate(2100, 3, 1), 2488128.5);
}

// A Japanese day begins at 15:00 UT of the day before.
TEST(CalendarAstroTime, JapanDayBeginsAtFifteenUniversal) {
  const double midnightJst = JdeOfDate(2000, 1, 1) - 9.0 / 24;
  EXPECT_EQ(JstDayNumber(midnightJst), DaysFromCivil(2000, 1, 1));
  // One second is 1/86400 of a day, enough to fall back to 31 December.
  EXPECT_EQ(JstDayNumber(midnightJst - 1.0 / 86400), DaysFromCivil(1999, 12, 31));
  EXPECT_EQ(JstDayNumber(midnightJst + 1 - 1.0 / 86400), DaysFromCivil(2000, 1, 1));
}

TEST(CalendarAstroTime, UniversalAndTerrestrialTimeRoundTrip) {
  for (const double jd : {2415020.5, 2451544.5, 2488128.5}) {
    EXPECT_NEAR(JdUtFromJde(JdeFromJdUt(jd)), jd, 0.01 / 86400);
    // The offset may be negative: about -2.8 s in 1900.
    EXPECT_GT(JdeFromJdUt(jd) - jd, -5.0 / 86400);
  }
}

TEST(CalendarAstroTime, SignedDegreesFoldsIntoHalfTurns) {
  EXPECT_DOUBLE_EQ(SignedDegrees(359), -1);
  EXPECT_DOUBLE_EQ(SignedDegrees(-359), 1);
  EXPECT_DOUBLE_EQ(SignedDegrees(721), 1);
  EXPECT_DOUBLE_EQ(SignedDegrees(90), 90);
}

}  // namespace
}  // namespace hiyomi
