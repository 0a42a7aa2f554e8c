/*
 * Builds a year's list of almanac days from the days on which the Sun reaches given longitudes,
 * some shifted by a fixed count and some moved to a 戊 day. The list is computed once a year
 * number, kept under a mutex, and searched by date for the names.
 */
#include "calendar/zassetsu.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "calendar/lunisolar.h"
#include "calendar/sexagenary.h"
#include "calendar/sun_longitude_day.h"

namespace hiyomi {

namespace {

constexpr int kRisshun = 315;
constexpr int kStemTsuchinoe = 4;  // 戊
constexpr int kStemMizunoto = 9;   // 癸

// The 戊 day nearest the equinox at `longitude`.
long long ShanichiDay(int year, int longitude) {
  const double instant = SunLongitudeJstDays(year, longitude);
  const long long day = SunLongitudeDay(year, longitude);
  const int stem = StemOf(SexagenaryOfDay(CivilFromDays(day)));
  // A 癸 day is five days from both neighbours, so the distance cannot decide; the fraction of the
  // JST day does, with 0.5 as noon.
  if (stem == kStemMizunoto) return instant - std::floor(instant) < 0.5 ? day - 5 : day + 5;
  const int ahead = (kStemTsuchinoe - stem + 10) % 10;
  // Stem 1 gives ahead 3 and so day + 3; stem 6 gives ahead 8, where the 戊 day two days earlier is
  // nearer.
  return ahead <= 5 ? day + ahead : day + ahead - 10;
}

std::vector<AlmanacDay> ComputeZassetsu(int year) {
  const long long risshun = SunLongitudeDay(year, kRisshun);
  std::vector<AlmanacDay> days = {
      {SunLongitudeDay(year, 297), "土用の入り"},
      {risshun - 1, "節分"},
      {SunLongitudeDay(year, 0) - 3, "彼岸の入り"},
      {ShanichiDay(year, 0), "社日"},
      {SunLongitudeDay(year, 0) + 3, "彼岸明け"},
      {SunLongitudeDay(year, 27), "土用の入り"},
      {risshun + 87, "八十八夜"},
      {SunLongitudeDay(year, 80), "入梅"},
      {SunLongitudeDay(year, 100), "半夏生"},
      {SunLongitudeDay(year, 117), "土用の入り"},
      {risshun + 209, "二百十日"},
      {risshun + 219, "二百二十日"},
      {SunLongitudeDay(year, 180) - 3, "彼岸の入り"},
      {ShanichiDay(year, 180), "社日"},
      {SunLongitudeDay(year, 180) + 3, "彼岸明け"},
      {SunLongitudeDay(year, 207), "土用の入り"},
  };
  // The listed order is not always the date order: 社日 can fall five days before the equinox, ahead
  // of 彼岸の入り at three. Entries on the same day keep their listed order, which is also the order of
  // the joined names.
  std::stable_sort(days.begin(), days.end(),
                   [](const AlmanacDay& a, const AlmanacDay& b) { return a.day < b.day; });
  return days;
}

}  // namespace

std::vector<AlmanacDay> ZassetsuOfYear(int year) {
  if (year < kFirstLunisolarYear || year > kLastLunisolarYear) return {};
  static std::mutex mutex;
  static std::map<int, std::vector<AlmanacDay>> years;
  const std::lock_guard lock(mutex);
  auto known = years.find(year);
  if (known == years.end()) known = years.emplace(year, ComputeZassetsu(year)).first;
  // Returns a copy, so the caller's list needs no lock.
  return known->second;
}

std::string ZassetsuOn(const CivilDate& date) {
  const long long day = DaysFromCivil(date.year, date.month, date.day);
  std::string names;
  for (const AlmanacDay& almanacDay : ZassetsuOfYear(date.year)) {
    if (almanacDay.day != day) continue;
    if (!names.empty()) names += "・";
    names += almanacDay.name;
  }
  return names;
}

}  // namespace hiyomi
