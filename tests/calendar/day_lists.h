#pragma once

#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "calendar/holidays.h"

namespace hiyomi {

// The instant of local noon on a day. Month and day may run over; they are
// normalised as mktime does, so day 32 of January is 1 February. Noon keeps
// the date the same in every zone a test runs in.
inline std::time_t LocalNoon(int year, int month, int day) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = 12;
  fields.tm_isdst = -1;
  return std::mktime(&fields);
}

inline std::tm LocalFields(std::time_t t) {
  std::tm fields{};
  localtime_r(&t, &fields);
  return fields;
}

inline DayCode WeekdayCodeOfFields(const std::tm& fields) {
  if (fields.tm_wday == 6) {
    return DayCode::Saturday;
  }
  return fields.tm_wday == 0 ? DayCode::Sunday : DayCode::Weekday;
}

// Parses a holiday list such as "1/1 1/2s 5/4c": month/day of a national
// holiday, with a trailing s for a substitute holiday and c for a citizens'
// holiday.
inline std::map<std::pair<int, int>, DayCode> ParseHolidayList(const std::string& list) {
  std::map<std::pair<int, int>, DayCode> days;
  std::istringstream entries(list);
  std::string entry;
  while (entries >> entry) {
    DayCode code = DayCode::NationalHoliday;
    if (entry.back() == 's') {
      code = DayCode::SubstituteHoliday;
    } else if (entry.back() == 'c') {
      code = DayCode::CitizensHoliday;
    }
    const std::size_t slash = entry.find('/');
    days[{std::stoi(entry.substr(0, slash)), std::stoi(entry.substr(slash + 1))}] = code;
  }
  return days;
}

// Classifies every day of year and describes each day whose code differs from
// the list; a day the list leaves out must get its weekday code. Returns an
// empty text when every day agrees.
inline std::string YearMismatches(int year, const std::string& list, HolidayRules rules) {
  const std::map<std::pair<int, int>, DayCode> holidays = ParseHolidayList(list);
  std::ostringstream mismatches;
  for (int dayOfYear = 1;; ++dayOfYear) {
    const std::time_t t = LocalNoon(year, 1, dayOfYear);
    const std::tm fields = LocalFields(t);
    if (fields.tm_year + 1900 != year) {
      break;
    }
    const auto listed = holidays.find({fields.tm_mon + 1, fields.tm_mday});
    const DayCode expected =
        listed == holidays.end() ? WeekdayCodeOfFields(fields) : listed->second;
    const DayCode actual = ClassifyDay(t, rules);
    if (actual != expected) {
      mismatches << year << '-' << fields.tm_mon + 1 << '-' << fields.tm_mday << ": expected "
                 << static_cast<int>(expected) << ", got " << static_cast<int>(actual) << '\n';
    }
  }
  return mismatches.str();
}

}  // namespace hiyomi
