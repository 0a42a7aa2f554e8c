#pragma once

#include <array>

#include "calendar/civil_date.h"

namespace hiyomi {

// One of the 24 solar terms (二十四節気): the Sun's apparent longitude of
// date, a multiple of 15 degrees, and the term's name.
struct SolarTerm {
  int longitude = 0;
  const char* name = "";
};

// The terms in the order they fall in a Gregorian year: 小寒 (285 degrees)
// in January to 冬至 (270 degrees) in December.
const std::array<SolarTerm, 24>& SolarTermsInYearOrder();

// The name of the solar term whose instant falls on the date in Japan
// Standard Time, or nullptr on other days and outside 1900 to 2100.
const char* SolarTermOn(const CivilDate& date);

}  // namespace hiyomi
