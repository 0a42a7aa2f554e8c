#include <gtest/gtest.h>

#include "calendar/sun_moon.h"

namespace hiyomi {
namespace {

// Meeus, Astronomical Algorithms, example 25.b: the Sun on 1992-10-13 0h TD,
// apparent longitude 199°54'21.82" from the full VSOP87.
TEST(CalendarSunMoon, SunAgreesWithMeeusExample) {
  EXPECT_NEAR(SunApparentLongitude(2448908.5), 199.906061, 1.0 / 3600);
}

// Meeus, example 47.a: the Moon on 1992-04-12 0h TD, apparent longitude
// 133.167265 degrees from his abridged ELP (accurate to about 10").
TEST(CalendarSunMoon, MoonAgreesWithMeeusExample) {
  EXPECT_NEAR(MoonApparentLongitude(2448724.5), 133.167265, 10.0 / 3600);
}

}  // namespace
}  // namespace hiyomi
