#include "calendar/current_rules.h"

#include "calendar/astronomical_equinox.h"

namespace hiyomi {

namespace {

bool IsOn(const CivilDate& date, int year, int month, int day) {
  return date.year == year && date.month == month && date.day == day;
}

bool InYears(const CivilDate& date, int first, int last) {
  return date.year >= first && date.year <= last;
}

bool IsJanuaryHoliday(const CivilDate& date) {
  const bool comingOfAgeDay =
      date.year <= 1999 ? date.day == 15 : IsNthMonday(date, 2);
  return date.day == 1 || comingOfAgeDay;
}

bool IsFebruaryHoliday(const CivilDate& date) {
  const bool nationalFoundationDay = date.day == 11 && date.year >= 1967;
  const bool emperorsBirthday = date.day == 23 && date.year >= 2020;
  const bool stateFuneral = IsOn(date, 1989, 2, 24);
  return nationalFoundationDay || emperorsBirthday || stateFuneral;
}

// The equinox days come from the astronomical equinox, as the government
// announces them; the formula of the 2007 table misses some years (the
// autumnal equinox of 2107 falls at about 23:36 on the 23rd).
bool IsMarchHoliday(const CivilDate& date) {
  return date.day == AstronomicalVernalEquinoxDay(date.year);
}

// 29 April: the Emperor's Birthday up to 1988, Greenery Day 1989 to 2006,
// Showa Day from 2007.
bool IsAprilHoliday(const CivilDate& date) {
  const bool imperialWedding = IsOn(date, 1959, 4, 10);
  return date.day == 29 || imperialWedding;
}

bool IsMayHoliday(const CivilDate& date) {
  const bool enthronement = IsOn(date, 2019, 5, 1);
  const bool greeneryDay = date.day == 4 && date.year >= 2007;
  return date.day == 3 || greeneryDay || date.day == 5 || enthronement;
}

bool IsJuneHoliday(const CivilDate& date) {
  return IsOn(date, 1993, 6, 9);  // imperial wedding
}

// Marine Day, and Sports Day in the two years of the Tokyo Games.
bool IsJulyHoliday(const CivilDate& date) {
  if (date.year == 2020) {
    return date.day == 23 || date.day == 24;
  }
  if (date.year == 2021) {
    return date.day == 22 || date.day == 23;
  }
  if (date.year >= 2003) {
    return IsNthMonday(date, 3);
  }
  return date.day == 20 && InYears(date, 1996, 2002);
}

// Mountain Day, moved for the Tokyo Games in 2020 and 2021.
bool IsAugustHoliday(const CivilDate& date) {
  if (date.year == 2020) {
    return date.day == 10;
  }
  if (date.year == 2021) {
    return date.day == 8;
  }
  return date.day == 11 && date.year >= 2016;
}

bool IsSeptemberHoliday(const CivilDate& date) {
  bool respectForTheAgedDay = false;
  if (date.year >= 2003) {
    respectForTheAgedDay = IsNthMonday(date, 3);
  } else if (date.year >= 1966) {
    respectForTheAgedDay = date.day == 15;
  }
  return date.day == AstronomicalAutumnalEquinoxDay(date.year) || respectForTheAgedDay;
}

// Health and Sports Day, renamed Sports Day from 2020; it lay in July in 2020
// and 2021. 22 October 2019 was the enthronement ceremony.
bool IsOctoberHoliday(const CivilDate& date) {
  const bool enthronementCeremony = IsOn(date, 2019, 10, 22);
  bool sportsDay = false;
  if (date.year >= 2022 || InYears(date, 2000, 2019)) {
    sportsDay = IsNthMonday(date, 2);
  } else if (InYears(date, 1966, 1999)) {
    sportsDay = date.day == 10;
  }
  return sportsDay || enthronementCeremony;
}

bool IsNovemberHoliday(const CivilDate& date) {
  const bool enthronementCeremony = IsOn(date, 1990, 11, 12);
  return date.day == 3 || date.day == 23 || enthronementCeremony;
}

// The Emperor's Birthday of the Heisei era; 2019 had none.
bool IsDecemberHoliday(const CivilDate& date) {
  return date.day == 23 && InYears(date, 1989, 2018);
}

}  // namespace

bool IsNationalHoliday(const CivilDate& date) {
  if (IsBefore(date, 1948, 7, 20)) {
    return false;
  }
  switch (date.month) {
    case 1: return IsJanuaryHoliday(date);
    case 2: return IsFebruaryHoliday(date);
    case 3: return IsMarchHoliday(date);
    case 4: return IsAprilHoliday(date);
    case 5: return IsMayHoliday(date);
    case 6: return IsJuneHoliday(date);
    case 7: return IsJulyHoliday(date);
    case 8: return IsAugustHoliday(date);
    case 9: return IsSeptemberHoliday(date);
    case 10: return IsOctoberHoliday(date);
    case 11: return IsNovemberHoliday(date);
    case 12: return IsDecemberHoliday(date);
    default: return false;
  }
}

// From 12 April 1973 to 2006 the Monday after a national holiday on a Sunday;
// from 2007 the first day after a national holiday on a Sunday that is not a
// national holiday itself (6 May when 3 or 4 May is a Sunday).
bool IsSubstituteHoliday(const CivilDate& date) {
  if (IsBefore(date, 1973, 4, 12) || IsNationalHoliday(date)) {
    return false;
  }
  if (IsBefore(date, 2007, 1, 1)) {
    return date.weekday == kMonday && IsNationalHoliday(DayBefore(date));
  }
  for (CivilDate earlier = DayBefore(date); IsNationalHoliday(earlier);
       earlier = DayBefore(earlier)) {
    if (earlier.weekday == kSunday) {
      return true;
    }
  }
  return false;
}

// From 27 December 1985 a day whose day before and day after are national
// holidays; until 2006 a Sunday or a substitute holiday is left as it is.
bool IsCitizensHoliday(const CivilDate& date) {
  if (IsBefore(date, 1985, 12, 27) || IsNationalHoliday(date)) {
    return false;
  }
  if (!IsNationalHoliday(DayBefore(date)) || !IsNationalHoliday(DayAfter(date))) {
    return false;
  }
  if (IsBefore(date, 2007, 1, 1)) {
    return date.weekday != kSunday && !IsSubstituteHoliday(date);
  }
  return true;
}

DayCode ClassifyCurrent(const CivilDate& date) {
  if (IsNationalHoliday(date)) {
    return DayCode::NationalHoliday;
  }
  if (IsSubstituteHoliday(date)) {
    return DayCode::SubstituteHoliday;
  }
  if (IsCitizensHoliday(date)) {
    return DayCode::CitizensHoliday;
  }
  return WeekdayCodeOf(date);
}

}  // namespace hiyomi
