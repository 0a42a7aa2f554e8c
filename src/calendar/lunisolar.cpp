#include "calendar/lunisolar.h"

#include <iterator>
#include <map>
#include <mutex>
#include <vector>

#include "calendar/astro_time.h"
#include "calendar/new_moon.h"
#include "calendar/sun_longitude_day.h"

namespace hiyomi {

namespace {

constexpr double kJstNoonOffsetDays = 0.5 - kJstHours / 24;
constexpr int kWinterSolstice = 270;
constexpr int kMonthsOfALeapYear = 13;

struct LunarMonth {
  long long firstDay = 0;  // days since 1970-01-01
  int number = 0;
  bool leap = false;
};

// The caches below are used under lunisolarMutex only.
long long NewMoonDay(int lunation) {
  static std::map<int, long long> days;
  const auto known = days.find(lunation);
  if (known != days.end()) return known->second;
  const long long day = JstDayNumber(JdUtFromJde(NewMoonJde(lunation)));
  days.emplace(lunation, day);
  return day;
}

// The lunation whose new moon day is the last one on or before the day.
int LunationBeginningBy(long long day) {
  int lunation = LunationNear(static_cast<double>(day) + kJulianDayOfUnixEpoch + kJstNoonOffsetDays);
  while (NewMoonDay(lunation) > day) --lunation;
  while (NewMoonDay(lunation + 1) <= day) ++lunation;
  return lunation;
}

// The principal terms (中気) from the winter solstice of year - 1 up to
// the one of year, as days: 大寒 (300 degrees) in January to 冬至.
std::vector<long long> PrincipalTermDays(int year) {
  std::vector<long long> days;
  for (int step = 1; step <= 12; ++step) {
    days.push_back(SunLongitudeDay(year, (kWinterSolstice + 30 * step) % 360));
  }
  return days;
}

bool HoldsATerm(long long firstDay, long long nextFirstDay, const std::vector<long long>& terms) {
  for (const long long term : terms) {
    if (term >= firstDay && term < nextFirstDay) return true;
  }
  return false;
}

// The months from the 11th month of year - 1 (the one that holds that
// year's winter solstice) up to the 11th month of year, which is left out.
std::vector<LunarMonth> MonthsOfLunarYear(int year) {
  const int first = LunationBeginningBy(SunLongitudeDay(year - 1, kWinterSolstice));
  const int end = LunationBeginningBy(SunLongitudeDay(year, kWinterSolstice));
  const std::vector<long long> terms = PrincipalTermDays(year);
  bool leapToPlace = end - first == kMonthsOfALeapYear;

  std::vector<LunarMonth> months;
  int number = 11;
  for (int lunation = first; lunation < end; ++lunation) {
    const long long firstDay = NewMoonDay(lunation);
    bool leap = false;
    if (lunation > first) {
      if (leapToPlace && !HoldsATerm(firstDay, NewMoonDay(lunation + 1), terms)) {
        leap = true;
        leapToPlace = false;
      } else {
        number = number % 12 + 1;
      }
    }
    months.push_back(LunarMonth{firstDay, number, leap});
  }
  return months;
}

const std::vector<LunarMonth>& CachedMonthsOfLunarYear(int year) {
  static std::map<int, std::vector<LunarMonth>> years;
  auto known = years.find(year);
  if (known == years.end()) known = years.emplace(year, MonthsOfLunarYear(year)).first;
  return known->second;
}

std::mutex lunisolarMutex;

}  // namespace

std::optional<LunarDate> LunisolarDateOf(const CivilDate& date) {
  if (date.year < kFirstLunisolarYear || date.year > kLastLunisolarYear) return std::nullopt;
  const long long day = DaysFromCivil(date.year, date.month, date.day);
  const std::lock_guard lock(lunisolarMutex);
  const std::vector<LunarMonth>& next = CachedMonthsOfLunarYear(date.year + 1);
  const std::vector<LunarMonth>& months =
      day >= next.front().firstDay ? next : CachedMonthsOfLunarYear(date.year);
  auto month = months.begin();
  while (std::next(month) != months.end() && std::next(month)->firstDay <= day) ++month;
  return LunarDate{month->number, static_cast<int>(day - month->firstDay) + 1, month->leap};
}

std::string LunarDateText(const LunarDate& date) {
  return std::string(date.leap ? "閏" : "") + std::to_string(date.month) + "/" + std::to_string(date.day);
}

const char* RokuyoOf(const LunarDate& date) {
  static const char* const kNames[6] = {"大安", "赤口", "先勝", "友引", "先負", "仏滅"};
  return kNames[(date.month + date.day) % 6];
}

}  // namespace hiyomi
