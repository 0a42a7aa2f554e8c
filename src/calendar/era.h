#pragma once

#include <optional>
#include <string>

#include "calendar/civil_date.h"

namespace hiyomi {

// A date counted in a Japanese era (和暦): 明治, 大正, 昭和, 平成, 令和.
struct EraDate {
  const char* era = "";
  int year = 1;  // 1 is 元年
  int month = 1;
  int day = 1;
};

// The era date of a Gregorian date from 1868-01-25 on, or nothing before.
// Eras change on 1912-07-30 (大正), 1926-12-25 (昭和), 1989-01-08 (平成) and
// 2019-05-01 (令和). 明治 begins on 1868-01-25, the Gregorian date of the
// first day of the lunisolar year the era was made to start with. Up to
// 1872, when Japan still kept lunisolar dates, a date keeps its Gregorian
// month and day and its year counts from 1868 (明治元年); no conversion to
// the lunisolar dates of the time is made.
std::optional<EraDate> EraDateOf(const CivilDate& date);

// "令和元年", "令和9年".
std::string EraYearText(const EraDate& date);

// "令和9年1月1日".
std::string EraDateText(const EraDate& date);

}  // namespace hiyomi
