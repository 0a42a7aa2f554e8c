#include "calendar/astronomical_equinox.h"

#include <map>
#include <mutex>
#include <utility>

#include "calendar/astro_time.h"
#include "calendar/civil_date.h"
#include "calendar/solar_term.h"

namespace hiyomi {

namespace {

// Each year's equinoxes are asked for on every day of their months, so the
// answers are kept.
int EquinoxDay(int year, int longitude) {
  static std::mutex mutex;
  static std::map<std::pair<int, int>, int> days;
  const std::lock_guard lock(mutex);
  const auto known = days.find({year, longitude});
  if (known != days.end()) return known->second;
  const long long dayNumber = JstDayNumber(JdUtFromJde(SolarLongitudeJde(year, longitude)));
  const int day = CivilFromDays(dayNumber).day;
  days.emplace(std::pair{year, longitude}, day);
  return day;
}

}  // namespace

int AstronomicalVernalEquinoxDay(int year) { return EquinoxDay(year, 0); }

int AstronomicalAutumnalEquinoxDay(int year) { return EquinoxDay(year, 180); }

}  // namespace hiyomi
