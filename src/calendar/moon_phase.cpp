#include "calendar/moon_phase.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>

#include "calendar/astro_time.h"
#include "calendar/new_moon.h"
#include "calendar/sun_moon.h"

namespace hiyomi {

namespace {

constexpr double kSynodicMonth = 29.530588861;
constexpr double kSecantSpan = 0.01;   // days
constexpr double kConverged = 1e-7;    // days, about 0.01 s
constexpr int kMostSteps = 12;

double ElongationFrom(double jde, double target) {
  return SignedDegrees(MoonApparentLongitude(jde) - SunApparentLongitude(jde) - target);
}

// The instants of the four phases of a lunation in days of Japan Standard
// Time since 1970-01-01, kept: every day of a month asks for the same few.
std::array<double, 4> PhaseInstants(int lunation) {
  static std::mutex mutex;
  static std::map<int, std::array<double, 4>> lunations;
  const std::lock_guard lock(mutex);
  const auto known = lunations.find(lunation);
  if (known != lunations.end()) return known->second;
  std::array<double, 4> instants{};
  for (int phase = 0; phase < 4; ++phase) {
    const double jdUt = JdUtFromJde(MoonPhaseJde(lunation, static_cast<MoonPhase>(phase)));
    instants[phase] = jdUt - kJulianDayOfUnixEpoch + kJstHours / 24;
  }
  lunations.emplace(lunation, instants);
  return instants;
}

}  // namespace

const char* MoonPhaseName(MoonPhase phase) {
  static const char* const kNames[4] = {"新月", "上弦", "満月", "下弦"};
  return kNames[static_cast<int>(phase)];
}

// The elongation grows by 10 to 15 degrees a day and bends little within a
// day, so each secant step gains many digits.
double MoonPhaseJde(int lunation, MoonPhase phase) {
  const double newMoon = NewMoonJde(lunation);
  if (phase == MoonPhase::New) return newMoon;
  const double target = 90.0 * static_cast<int>(phase);
  double before = newMoon + kSynodicMonth * static_cast<int>(phase) / 4;
  double after = before + kSecantSpan;
  double errorBefore = ElongationFrom(before, target);
  for (int step = 0; step < kMostSteps; ++step) {
    const double errorAfter = ElongationFrom(after, target);
    const double next = after - errorAfter * (after - before) / (errorAfter - errorBefore);
    before = after;
    errorBefore = errorAfter;
    after = next;
    if (std::fabs(after - before) < kConverged) break;
  }
  return after;
}

MoonOfDay MoonOn(const CivilDate& date) {
  const long long day = DaysFromCivil(date.year, date.month, date.day);
  const double noon = static_cast<double>(day) + 0.5;
  const int near = LunationNear(noon + kJulianDayOfUnixEpoch - kJstHours / 24);
  MoonOfDay moon;
  for (int lunation = near - 1; lunation <= near; ++lunation) {
    const std::array<double, 4> instants = PhaseInstants(lunation);
    if (instants[0] <= noon) moon.ageAtNoon = std::round((noon - instants[0]) * 10) / 10;
    for (int phase = 0; phase < 4; ++phase) {
      if (std::floor(instants[phase]) == day) moon.phase = static_cast<MoonPhase>(phase);
    }
  }
  return moon;
}

}  // namespace hiyomi
