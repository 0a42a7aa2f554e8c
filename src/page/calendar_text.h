#pragma once

#include <string>
#include <vector>

#include "anniversary_file.h"
#include "calendar/civil_date.h"
#include "calendar/holidays.h"
#include "layout/layout_settings.h"

namespace hiyomi {

// The page's heading: "2027年 01月", or with the era "令和9年（2027年）1月"
// (the era of the month's first day; a month before the eras keeps the
// plain heading).
std::string HeadingText(int year, int month, bool withEra);

// The heading as the settings ask for it: HeadingText (with the era for
// Day.HeadEra), and the year's 干支, "丁未" or with Day.HeadZodiac
// "ひつじ年", after the year for Day.HeadKanshi 1 ("2027年 丁未 01月",
// "令和9年（2027年）丁未 1月") or at the end for 2 ("2027年 01月 丁未").
std::string PageHeading(int year, int month, const LayoutSettings::Day& day);

// The further lines of a day's text, as the settings ask for them: the
// 六曜, the holiday's name, then the labels of the day's anniversaries.
std::vector<std::string> DayNotes(const CivilDate& date, const LayoutSettings::Day& day, HolidayRules rules,
                                  const AnniversaryList& anniversaries);

// True when an anniversary of the date asks for the holiday background.
bool IsRedAnniversary(const CivilDate& date, const AnniversaryList& anniversaries);

}  // namespace hiyomi
