#pragma once

#include <string>

#include "calendar/civil_date.h"

namespace hiyomi {

// The sexagenary cycle (干支): 0 is 甲子, 1 乙丑, ... 59 癸亥. The ten stems
// (十干, 甲 .. 癸) and the twelve branches (十二支, 子 .. 亥) advance together.

// The cycle of a Gregorian year, counted from 甲子 in 1984 (2027 is 丁未).
// The year is taken as the calendar's year, from 1 January.
int SexagenaryOfYear(int year);

// The cycle of a day, counted from 辛巳 on 1970-01-01 (2000-01-01 is 戊午).
int SexagenaryOfDay(const CivilDate& date);

// The stem (0 甲 .. 9 癸) and the branch (0 子 .. 11 亥) of a cycle number.
int StemOf(int sexagenary);
int BranchOf(int sexagenary);

// "丁未".
std::string SexagenaryName(int sexagenary);

// The branch's animal as a year is called: "ひつじ年".
std::string ZodiacYearName(int sexagenary);

}  // namespace hiyomi
