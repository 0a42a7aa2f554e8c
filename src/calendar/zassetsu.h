#pragma once

#include <string>
#include <vector>

#include "calendar/civil_date.h"

namespace hiyomi {

// A named day of the almanac, as days since 1970-01-01.
struct AlmanacDay {
  long long day = 0;
  const char* name = "";
};

// The 雑節 of a Gregorian year from 1900 to 2100 in date order (empty
// outside those years), each day from the solar term days of Japan
// Standard Time:
// - 節分: the day before 立春 (315 degrees);
// - 彼岸の入り and 彼岸明け: three days before and after 春分 and 秋分;
// - 社日: the 戊 day nearest 春分 and 秋分; when the equinox falls on a 癸
//   day, five days from the 戊 days on either side, the earlier one if the
//   equinox comes before noon and the later one otherwise;
// - 八十八夜, 二百十日, 二百二十日: the 88th, 210th and 220th day counted
//   from 立春 as the first;
// - 入梅 and 半夏生: the days the Sun reaches 80 and 100 degrees;
// - 土用の入り: the days it reaches 297, 27, 117 and 207 degrees.
std::vector<AlmanacDay> ZassetsuOfYear(int year);

// The names of the 雑節 that fall on the date, joined by "・", or "".
std::string ZassetsuOn(const CivilDate& date);

}  // namespace hiyomi
