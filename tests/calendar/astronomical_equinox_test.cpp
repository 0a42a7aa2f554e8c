#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "calendar/astronomical_equinox.h"
#include "calendar/holidays.h"

namespace hiyomi {
namespace {

// The equinox days of the Cabinet Office's holiday list, 1955 to 2027, one
// digit a year: the last digit of the day.
TEST(CalendarAstronomicalEquinox, AgreesWithThePublishedDays) {
  const std::string vernal =
      "1111101110111011101110111011101110111001100110011001100110011001100110001";
  const std::string autumnal =
      "4333433343334333433343334333333333333333333333333333333332333233323332333";
  for (int year = 1955; year <= 2027; ++year) {
    const std::size_t index = static_cast<std::size_t>(year - 1955);
    EXPECT_EQ(AstronomicalVernalEquinoxDay(year), 20 + (vernal[index] - '0')) << year;
    EXPECT_EQ(AstronomicalAutumnalEquinoxDay(year), 20 + (autumnal[index] - '0')) << year;
  }
}

// The formula of the 2007 table was fitted to the equinox; over 1948 to 2150
// it misses once, in 2107, when the equinox falls at about 23:36 on the 23rd.
TEST(CalendarAstronomicalEquinox, DiffersFromTheFormulaOnlyIn2107) {
  std::ostringstream differences;
  for (int year = 1948; year <= 2150; ++year) {
    if (AstronomicalVernalEquinoxDay(year) != VernalEquinoxDay(year)) {
      differences << year << "-03 ";
    }
    if (AstronomicalAutumnalEquinoxDay(year) != AutumnalEquinoxDay(year)) {
      differences << year << "-09 ";
    }
  }
  EXPECT_EQ(differences.str(), "2107-09 ");
  EXPECT_EQ(AstronomicalAutumnalEquinoxDay(2107), 23);
}

}  // namespace
}  // namespace hiyomi
