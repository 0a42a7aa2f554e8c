#include <optional>

#include "calendar/civil_date.h"
#include "calendar/classify_date.h"
#include "calendar/current_rules.h"
#include "calendar/holidays.h"
#include "calendar/law2007_rules.h"

namespace hiyomi {

namespace {

// 1948-07-20 00:00:00 UTC+9: the holiday law took effect at this instant.
constexpr std::time_t kHolidayLawStart = -676976400;

}  // namespace

// An instant the C library cannot convert to a local date (its year does not
// fit an int) has no date and so no holiday; it is classified as an ordinary
// weekday, the code that asks a caller for nothing special.
DayCode ClassifyDay(std::time_t t, HolidayRules rules) {
  const std::optional<CivilDate> date = LocalDateOf(t);
  if (!date) {
    return DayCode::Weekday;
  }
  if (t < kHolidayLawStart) {
    return WeekdayCodeOf(*date);
  }
  return ClassifyDate(*date, rules);
}

DayCode ClassifyDate(const CivilDate& date, HolidayRules rules) {
  if (IsBefore(date, 1948, 7, 20)) {
    return WeekdayCodeOf(date);
  }
  if (rules == HolidayRules::Current) {
    return ClassifyCurrent(date);
  }
  return ClassifyLaw2007(date);
}

}  // namespace hiyomi
