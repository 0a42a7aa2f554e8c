#include "page/almanac_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hiyomi {
namespace {

struct Places {
  int solarTerm = 0;
  int zassetsu = 0;
  int moonPhase = 0;
  int moonAge = 0;
  int dayKanshi = 0;
};

LayoutSettings::Day DayWith(const Places& places) {
  LayoutSettings::Day day;
  day.solarTerm = places.solarTerm;
  day.zassetsu = places.zassetsu;
  day.moonPhase = places.moonPhase;
  day.moonAge = places.moonAge;
  day.dayKanshi = places.dayKanshi;
  return day;
}

struct Case {
  int year;
  int month;
  int day;
  Places places;
  std::vector<std::string> lines;
};

// February 2027: 節分 on the 3rd, 立春 on the 4th, 新月 on the 7th, 満月 on
// the 21st; 2027-02-04 is a 甲寅 day.
TEST(AlmanacLines, TheItemsOfADayInTheirPlaces) {
  const Case cases[] = {
      {2027, 2, 3, {1, 2, 0, 0, 0}, {"節分"}},
      {2027, 2, 4, {1, 2, 0, 0, 0}, {"立春"}},
      {2027, 2, 4, {2, 0, 0, 1, 3}, {"月齢27.3", "立春", "甲寅"}},
      {2027, 2, 4, {3, 0, 0, 2, 1}, {"甲寅", "月齢27.3", "立春"}},
      // Items of one place come in the order of the keys.
      {2027, 2, 4, {1, 1, 1, 1, 1}, {"立春", "月齢27.3", "甲寅"}},
      {2027, 2, 7, {0, 0, 1, 2, 0}, {"●", "月齢0.5"}},
      {2027, 2, 14, {0, 0, 1, 0, 0}, {"◐"}},
      {2027, 2, 21, {0, 0, 1, 0, 0}, {"○"}},
      {2027, 2, 28, {0, 0, 1, 0, 0}, {"◑"}},
      {2027, 2, 5, {1, 1, 1, 0, 0}, {}},
      {2027, 2, 4, {0, 0, 0, 0, 0}, {}},
      {2027, 2, 4, {-1, 0, 0, 0, 0}, {}},
      // Beyond the ephemerides only the day's 干支 is known.
      {2101, 2, 4, {1, 1, 1, 1, 1}, {"壬午"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AlmanacLines(MakeDate(c.year, c.month, c.day), DayWith(c.places)), c.lines)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
}  // namespace hiyomi
