#include "calendar/law2007_rules.h"

#include <optional>

namespace hiyomi {

namespace {

constexpr std::optional<DayCode> kNational = DayCode::NationalHoliday;
constexpr std::optional<DayCode> kSubstitute = DayCode::SubstituteHoliday;
constexpr std::optional<DayCode> kCitizens = DayCode::CitizensHoliday;

bool InYears(const CivilDate& date, int first, int last) {
  return date.year >= first && date.year <= last;
}

std::optional<DayCode> JanuaryRule(const CivilDate& date) {
  if (date.day == 1) return kNational;                                  // New Year's Day
  if (date.day == 15 && date.year <= 1999) return kNational;            // Coming of Age Day
  if (IsNthMonday(date, 2) && date.year >= 2000) return kNational;      // Coming of Age Day
  return std::nullopt;
}

std::optional<DayCode> FebruaryRule(const CivilDate& date) {
  if (date.day == 11 && date.year >= 1967) return kNational;            // National Foundation Day
  if (date.day == 24 && date.year == 1989) return kNational;            // state funeral
  return std::nullopt;
}

std::optional<DayCode> MarchRule(const CivilDate& date) {
  if (date.day == VernalEquinoxDay(date.year)) return kNational;        // Vernal Equinox Day
  return std::nullopt;
}

std::optional<DayCode> AprilRule(const CivilDate& date) {
  if (date.day == 29) return kNational;                                 // Emperor's Birthday, Greenery Day, Showa Day
  if (date.day == 10 && date.year == 1959) return kNational;            // imperial wedding
  return std::nullopt;
}

std::optional<DayCode> MayRule(const CivilDate& date) {
  const bool tuesdayToSaturday = date.weekday >= kTuesday && date.weekday <= kSaturday;
  const bool tuesdayOrWednesday = date.weekday == kTuesday || date.weekday == kWednesday;
  if (date.day == 3) return kNational;                                  // Constitution Memorial Day
  if (date.day == 4 && date.year >= 2007) return kNational;             // Greenery Day
  if (date.day == 4 && tuesdayToSaturday && InYears(date, 1986, 2006)) return kCitizens;
  if (date.day == 5) return kNational;                                  // Children's Day
  if (date.day == 6 && tuesdayOrWednesday && date.year >= 2007) return kSubstitute;  // for 3 or 4 May on a Sunday
  return std::nullopt;
}

std::optional<DayCode> JuneRule(const CivilDate& date) {
  if (date.day == 9 && date.year == 1993) return kNational;             // imperial wedding
  return std::nullopt;
}

std::optional<DayCode> JulyRule(const CivilDate& date) {
  if (IsNthMonday(date, 3) && date.year >= 2003) return kNational;      // Marine Day
  if (date.day == 20 && InYears(date, 1996, 2002)) return kNational;    // Marine Day
  return std::nullopt;
}

std::optional<DayCode> SeptemberRule(const CivilDate& date) {
  const int equinox = AutumnalEquinoxDay(date.year);
  if (date.day == equinox) return kNational;                            // Autumnal Equinox Day
  if (IsNthMonday(date, 3) && date.year >= 2003) return kNational;      // Respect for the Aged Day
  // A Tuesday before the equinox lies between it and the third Monday.
  if (date.weekday == kTuesday && date.day == equinox - 1 && date.year >= 2003) return kCitizens;
  if (date.day == 15 && InYears(date, 1966, 2002)) return kNational;    // Respect for the Aged Day
  return std::nullopt;
}

std::optional<DayCode> OctoberRule(const CivilDate& date) {
  if (IsNthMonday(date, 2) && date.year >= 2000) return kNational;      // Health and Sports Day
  if (date.day == 10 && InYears(date, 1966, 1999)) return kNational;    // Health and Sports Day
  return std::nullopt;
}

std::optional<DayCode> NovemberRule(const CivilDate& date) {
  if (date.day == 3) return kNational;                                  // Culture Day
  if (date.day == 23) return kNational;                                 // Labour Thanksgiving Day
  if (date.day == 12 && date.year == 1990) return kNational;            // enthronement ceremony
  return std::nullopt;
}

std::optional<DayCode> DecemberRule(const CivilDate& date) {
  if (date.day == 23 && date.year >= 1989) return kNational;            // Emperor's Birthday
  return std::nullopt;
}

// The first rule of the date's month that matches, if any. August has none.
std::optional<DayCode> MatchRuleTable(const CivilDate& date) {
  switch (date.month) {
    case 1: return JanuaryRule(date);
    case 2: return FebruaryRule(date);
    case 3: return MarchRule(date);
    case 4: return AprilRule(date);
    case 5: return MayRule(date);
    case 6: return JuneRule(date);
    case 7: return JulyRule(date);
    case 9: return SeptemberRule(date);
    case 10: return OctoberRule(date);
    case 11: return NovemberRule(date);
    case 12: return DecemberRule(date);
    default: return std::nullopt;
  }
}

}  // namespace

DayCode ClassifyLaw2007(const CivilDate& date) {
  if (const std::optional<DayCode> code = MatchRuleTable(date)) {
    return *code;
  }
  // A Monday after a national holiday on a Sunday, from 12 April 1973 (the
  // day the substitute holiday began). The day before a Monday is a Sunday,
  // so the inner call ends at its own rule table or weekday code.
  if (date.weekday == kMonday && !IsBefore(date, 1973, 4, 12) &&
      ClassifyLaw2007(DayBefore(date)) == DayCode::NationalHoliday) {
    return DayCode::SubstituteHoliday;
  }
  return WeekdayCodeOf(date);
}

}  // namespace hiyomi
