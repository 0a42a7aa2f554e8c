/*
 * Names a holiday in two steps: ClassifyDate decides the class of the day under the chosen rules,
 * and for a national holiday a choice by month finds the name. The month helpers test only what
 * separates the holidays of one month, so they must be given days already classed as national
 * holidays; an ordinary day would get a name as well.
 */
#include "calendar/holiday_name.h"

#include "calendar/astronomical_equinox.h"
#include "calendar/classify_date.h"

namespace hiyomi {

namespace {

bool IsOn(const CivilDate& date, int year, int month, int day) {
  return date.year == year && date.month == month && date.day == day;
}

const char* FebruaryName(const CivilDate& date) {
  if (IsOn(date, 1989, 2, 24)) return "昭和天皇の大喪の礼";
  // Besides the 11th only 23 February, from 2020 under the current law, gets this far.
  return date.day == 11 ? "建国記念の日" : "天皇誕生日";
}

const char* AprilName(const CivilDate& date) {
  if (IsOn(date, 1959, 4, 10)) return "皇太子明仁親王の結婚の儀";
  if (date.year <= 1988) return "天皇誕生日";
  return date.year <= 2006 ? "みどりの日" : "昭和の日";
}

const char* MayName(const CivilDate& date) {
  switch (date.day) {
    case 1: return "天皇の即位の日";
    case 3: return "憲法記念日";
    case 4: return "みどりの日";
    default: return "こどもの日";
  }
}

// Sports Day lay in July in the years of the Tokyo Games.
const char* JulyName(const CivilDate& date) {
  // In both years the current rules make two July days holidays, and the later one is Sports Day.
  // Neither date is a third Monday, so the 2007 rules do not bring them here.
  if (IsOn(date, 2020, 7, 24) || IsOn(date, 2021, 7, 23)) return "スポーツの日";
  return "海の日";
}

const char* SeptemberName(const CivilDate& date, HolidayRules rules) {
  // The equinox must come from the same source the classification used. Where the two sources
  // differ by a day, the wrong one would give the equinox holiday the other name.
  const int equinox = rules == HolidayRules::Current ? AstronomicalAutumnalEquinoxDay(date.year)
                                                     : AutumnalEquinoxDay(date.year);
  return date.day == equinox ? "秋分の日" : "敬老の日";
}

const char* OctoberName(const CivilDate& date, HolidayRules rules) {
  if (IsOn(date, 2019, 10, 22)) return "即位礼正殿の儀";
  return rules == HolidayRules::Current && date.year >= 2020 ? "スポーツの日" : "体育の日";
}

const char* NovemberName(const CivilDate& date) {
  if (IsOn(date, 1990, 11, 12)) return "即位礼正殿の儀";
  return date.day == 3 ? "文化の日" : "勤労感謝の日";
}

// The name of a day the rules made a national holiday.
const char* NationalHolidayName(const CivilDate& date, HolidayRules rules) {
  switch (date.month) {
    case 1: return date.day == 1 ? "元日" : "成人の日";
    case 2: return FebruaryName(date);
    case 3: return "春分の日";
    case 4: return AprilName(date);
    case 5: return MayName(date);
    case 6: return "皇太子徳仁親王の結婚の儀";
    case 7: return JulyName(date);
    case 8: return "山の日";
    case 9: return SeptemberName(date, rules);
    case 10: return OctoberName(date, rules);
    case 11: return NovemberName(date);
    // Reached for December, whose one national holiday under either set of rules is the 23rd.
    default: return "天皇誕生日";
  }
}

}  // namespace

std::string HolidayName(const CivilDate& date, HolidayRules rules) {
  switch (ClassifyDate(date, rules)) {
    case DayCode::NationalHoliday: return NationalHolidayName(date, rules);
    case DayCode::SubstituteHoliday: return "振替休日";
    case DayCode::CitizensHoliday: return "国民の休日";
    // Weekday, Saturday and Sunday codes give the empty text.
    default: return {};
  }
}

}  // namespace hiyomi
