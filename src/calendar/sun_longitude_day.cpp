#include "calendar/sun_longitude_day.h"

#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "calendar/astro_time.h"
#include "calendar/solar_term.h"

namespace hiyomi {

// Every day of a month asks for the same few instants, so they are kept.
double SunLongitudeJstDays(int year, int longitude) {
  static std::mutex mutex;
  static std::map<std::pair<int, int>, double> instants;
  const std::lock_guard lock(mutex);
  const auto known = instants.find({year, longitude});
  if (known != instants.end()) return known->second;
  const double jdUt = JdUtFromJde(SolarLongitudeJde(year, longitude));
  const double jstDays = jdUt - kJulianDayOfUnixEpoch + kJstHours / 24;
  instants.emplace(std::pair{year, longitude}, jstDays);
  return jstDays;
}

long long SunLongitudeDay(int year, int longitude) {
  return static_cast<long long>(std::floor(SunLongitudeJstDays(year, longitude)));
}

}  // namespace hiyomi
