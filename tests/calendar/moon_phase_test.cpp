#include <gtest/gtest.h>

#include <string>

#include "calendar/moon_phase.h"

namespace hiyomi {
namespace {

std::string PhasesOfMonth(int year, int month) {
  std::string text;
  for (CivilDate date = MakeDate(year, month, 1); date.month == month; date = DayAfter(date)) {
    const MoonOfDay moon = MoonOn(date);
    if (moon.phase) text += std::to_string(date.day) + MoonPhaseName(*moon.phase) + " ";
  }
  return text;
}

// Phase days (JST) as published: June and July 2024 from the National
// Astronomical Observatory of Japan's tables, March 2025 (the lunar eclipse
// at full moon on the 14th, the solar eclipse on the 29th) and February 2027
// (the annular eclipse of the 7th JST, the penumbral one of the 21st).
TEST(CalendarMoonPhase, PublishedPhaseDays) {
  EXPECT_EQ(PhasesOfMonth(2024, 6), "6新月 14上弦 22満月 29下弦 ");
  EXPECT_EQ(PhasesOfMonth(2024, 7), "6新月 14上弦 21満月 28下弦 ");
  EXPECT_EQ(PhasesOfMonth(2025, 3), "7上弦 14満月 22下弦 29新月 ");
  EXPECT_EQ(PhasesOfMonth(2027, 2), "7新月 14上弦 21満月 28下弦 ");
}

// Meeus, Astronomical Algorithms, example 49.b: the first last quarter of
// 2044, JDE 2467636.49186.
TEST(CalendarMoonPhase, MeeusLastQuarter) {
  EXPECT_NEAR(MoonPhaseJde(544, MoonPhase::LastQuarter), 2467636.49186, 60.0 / 86400);
}

// The age at noon JST counts from the last new moon.
TEST(CalendarMoonPhase, AgeAtNoon) {
  struct Case {
    int year;
    int month;
    int day;
    double age;
  };
  // New moons on 2024-01-11 at 20:57, 2024-02-10 at 07:59, 2027-01-08 at
  // 05:24 and 2027-02-07 at 00:55 JST.
  const Case cases[] = {
      {2024, 2, 10, 0.2}, {2024, 2, 11, 1.2}, {2024, 2, 9, 28.6}, {2027, 2, 7, 0.5}, {2027, 2, 4, 27.3},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(MoonOn(MakeDate(c.year, c.month, c.day)).ageAtNoon, c.age, 0.05)
        << c.year << '-' << c.month << '-' << c.day;
  }
}

// Every day of ten years: the age grows by one a day, except on the day
// after a new moon, and each lunation has its four phases in order.
TEST(CalendarMoonPhase, AgesAndPhasesFollowEachOther) {
  CivilDate date = MakeDate(2020, 1, 1);
  MoonOfDay before = MoonOn(date);
  int expectedPhase = -1;
  int faults = 0;
  for (date = DayAfter(date); date.year < 2030; date = DayAfter(date)) {
    const MoonOfDay now = MoonOn(date);
    const bool oneDayOlder = std::abs(now.ageAtNoon - before.ageAtNoon - 1) < 0.11;
    const bool newMonth = now.ageAtNoon < 1.05 && before.ageAtNoon > 27.5;
    if (!oneDayOlder && !newMonth) ++faults;
    if (now.phase) {
      const int phase = static_cast<int>(*now.phase);
      if (expectedPhase >= 0 && phase != expectedPhase) ++faults;
      expectedPhase = (phase + 1) % 4;
    }
    before = now;
  }
  EXPECT_EQ(faults, 0);
}

}  // namespace
}  // namespace hiyomi
