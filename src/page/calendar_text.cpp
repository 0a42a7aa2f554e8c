/*
 * Builds a month's heading and the note lines below a day's text. PageHeading splices the year's
 * name into the finished string of HeadingText, so both must write the year alike. DayNotes and
 * IsRedAnniversary look up the same anniversary list, one for labels, the other for the cell's
 * background.
 */
#include "calendar_text.h"

#include <cstdio>
#include <optional>

#include "calendar/era.h"
#include "calendar/holiday_name.h"
#include "calendar/lunisolar.h"
#include "calendar/sexagenary.h"

namespace hiyomi {

std::string HeadingText(int year, int month, bool withEra) {
  const std::optional<EraDate> era = withEra ? EraDateOf(MakeDate(year, month, 1)) : std::nullopt;
  if (era) {
    return EraYearText(*era) + "（" + std::to_string(year) + "年）" + std::to_string(month) + "月";
  }
  char label[32];
  std::snprintf(label, sizeof label, "%04d年 %02d月", year, month);
  return label;
}

std::string PageHeading(int year, int month, const LayoutSettings::Day& day) {
  std::string heading = HeadingText(year, month, day.headEra == 1);
  if (day.headKanshi != 1 && day.headKanshi != 2) return heading;
  const int cycle = SexagenaryOfYear(year);
  const std::string kanshi = day.headZodiac == 1 ? ZodiacYearName(cycle) : SexagenaryName(cycle);
  if (day.headKanshi == 2) return heading + " " + kanshi;
  // Both heading forms hold the unpadded year before 年: for 987, "987年" is found inside "0987年",
  // so yearEnd still falls just after 年.
  const std::string yearText = std::to_string(year) + "年";
  const std::size_t yearEnd = heading.find(yearText) + yearText.size();
  const std::string closing = "）";
  if (heading.compare(yearEnd, closing.size(), closing) == 0) {
    // The era form has no space before its month, so the name brings one.
    return heading.insert(yearEnd + closing.size(), kanshi + " ");
  }
  return heading.insert(yearEnd, " " + kanshi);
}

std::vector<std::string> DayNotes(const CivilDate& date, const LayoutSettings::Day& day, HolidayRules rules,
                                  const AnniversaryList& anniversaries) {
  // FitHeight drops lines from the end, so a cell short of room loses anniversaries before the 六曜.
  std::vector<std::string> notes;
  if (day.rokuyo == 1) {
    if (const std::optional<LunarDate> lunar = LunisolarDateOf(date)) notes.emplace_back(RokuyoOf(*lunar));
  }
  if (day.holidayName == 1) {
    std::string name = HolidayName(date, rules);
    if (!name.empty()) notes.push_back(std::move(name));
  }
  for (const Anniversary* anniversary : AnniversariesOn(anniversaries, date.year, date.month, date.day)) {
    notes.push_back(anniversary->label);
  }
  return notes;
}

bool IsRedAnniversary(const CivilDate& date, const AnniversaryList& anniversaries) {
  // One red entry among several is enough.
  for (const Anniversary* anniversary : AnniversariesOn(anniversaries, date.year, date.month, date.day)) {
    if (anniversary->red) return true;
  }
  return false;
}

}  // namespace hiyomi
