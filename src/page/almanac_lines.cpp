/*
 * Builds the text lines of one day from its date and the day settings. The settings give each item
 * a place number; the items are sorted by it and those with a positive place are turned into text
 * one at a time. An empty text means that the item has nothing on that day.
 */
#include "almanac_lines.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "calendar/sexagenary.h"
#include "calendar/twenty_four_terms.h"
#include "calendar/zassetsu.h"

namespace hiyomi {
namespace {

enum class AlmanacItem { SolarTerm, Zassetsu, MoonPhase, MoonAge, DayKanshi };

// The years whose Sun and Moon the calendar's ephemerides cover.
constexpr int kFirstAlmanacYear = 1900;
constexpr int kLastAlmanacYear = 2100;

// Both end years count as known. ItemLine asks this before it calls MoonOn, so other years give
// neither phase nor age.
bool MoonKnown(const CivilDate& date) { return date.year >= kFirstAlmanacYear && date.year <= kLastAlmanacYear; }

std::string MoonAgeText(double age) {
  char text[32];
  std::snprintf(text, sizeof text, "月齢%.1f", age);
  return text;
}

// The item's line on the date, empty when it has none.
std::string ItemLine(AlmanacItem item, const CivilDate& date) {
  switch (item) {
    case AlmanacItem::SolarTerm: {
      const char* term = SolarTermOn(date);
      // A null term has to become an empty text, as a std::string cannot be built from null.
      return term != nullptr ? term : "";
    }
    case AlmanacItem::Zassetsu:
      return ZassetsuOn(date);
    case AlmanacItem::MoonPhase: {
      if (!MoonKnown(date)) return "";
      const MoonOfDay moon = MoonOn(date);
      return moon.phase ? MoonPhaseSymbol(*moon.phase) : "";
    }
    case AlmanacItem::MoonAge:
      return MoonKnown(date) ? MoonAgeText(MoonOn(date).ageAtNoon) : "";
    case AlmanacItem::DayKanshi:
      return SexagenaryName(SexagenaryOfDay(date));
  }
  return "";
}

}  // namespace

const char* MoonPhaseSymbol(MoonPhase phase) {
  // Indexed by the enumerator's value, so the phases must be numbered 0 to 3 in this order.
  static const char* const kSymbols[4] = {"●", "◐", "○", "◑"};
  return kSymbols[static_cast<int>(phase)];
}

std::vector<std::string> AlmanacLines(const CivilDate& date, const LayoutSettings::Day& day) {
  std::array<std::pair<int, AlmanacItem>, 5> items = {{{day.solarTerm, AlmanacItem::SolarTerm},
                                                        {day.zassetsu, AlmanacItem::Zassetsu},
                                                        {day.moonPhase, AlmanacItem::MoonPhase},
                                                        {day.moonAge, AlmanacItem::MoonAge},
                                                        {day.dayKanshi, AlmanacItem::DayKanshi}}};
  // Stable, so items of equal place keep the array's order: places of 2 for the solar term, 1 for
  // the moon age and 2 for the day's 干支 give age, term, 干支.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> lines;
  for (const auto& [place, item] : items) {
    if (place <= 0) continue;
    std::string line = ItemLine(item, date);
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace hiyomi
