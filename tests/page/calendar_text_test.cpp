/*
 * Checks the text a month page shows around its days: the heading with its era or kanshi, the note
 * lines of a date, and which anniversaries count as red. Dates and settings go straight to the
 * text functions, so no page is composed here.
 */
#include "page/calendar_text.h"

#include <gtest/gtest.h>

namespace hiyomi {
namespace {

TEST(CalendarText, HeadingWithAndWithoutTheEra) {
  EXPECT_EQ(HeadingText(2027, 1, false), "2027年 01月");
  EXPECT_EQ(HeadingText(2027, 1, true), "令和9年（2027年）1月");
  EXPECT_EQ(HeadingText(2019, 4, true), "平成31年（2019年）4月");
  EXPECT_EQ(HeadingText(2019, 5, true), "令和元年（2019年）5月");
  EXPECT_EQ(HeadingText(1989, 1, true), "昭和64年（1989年）1月");
  // January 1868 gets no era, so the heading falls back to the plain form with its two-digit
  // month.
  EXPECT_EQ(HeadingText(1868, 1, true), "1868年 01月");
}

TEST(CalendarText, TheYearsKanshiInTheHeading) {
  struct Case {
    int headKanshi;
    int headZodiac;
    int headEra;
    const char* heading;
  };
  // headKanshi 1 puts the sign after the year, 2 after the month, and 3 shows none. headZodiac
  // only swaps 丁未 for ひつじ年, so alone it adds nothing.
  const Case cases[] = {
      {0, 1, 0, "2027年 01月"},
      {1, 0, 0, "2027年 丁未 01月"},
      {2, 0, 0, "2027年 01月 丁未"},
      {2, 1, 0, "2027年 01月 ひつじ年"},
      {1, 1, 1, "令和9年（2027年）ひつじ年 1月"},
      {2, 0, 1, "令和9年（2027年）1月 丁未"},
      {3, 0, 0, "2027年 01月"},
  };
  for (const Case& c : cases) {
    LayoutSettings::Day day;
    day.headKanshi = c.headKanshi;
    day.headZodiac = c.headZodiac;
    day.headEra = c.headEra;
    EXPECT_EQ(PageHeading(2027, 1, day), c.heading) << c.headKanshi << c.headZodiac << c.headEra;
  }
  LayoutSettings::Day day;
  day.headKanshi = 1;
  EXPECT_EQ(PageHeading(1984, 12, day), "1984年 甲子 12月");
}

TEST(CalendarText, NotesFollowTheSettings) {
  const AnniversaryList anniversaries = ParseAnniversaries("05-03\t家族旅行\n");
  LayoutSettings::Day day;
  const CivilDate constitutionDay = MakeDate(2027, 5, 3);
  EXPECT_TRUE(DayNotes(constitutionDay, day, HolidayRules::Current, {}).empty());
  // Anniversaries need no switch: the list alone brings them in, while the holiday's name and the
  // 六曜 wait for their settings.
  EXPECT_EQ(DayNotes(constitutionDay, day, HolidayRules::Current, anniversaries),
            std::vector<std::string>{"家族旅行"});
  day.holidayName = 1;
  day.rokuyo = 1;
  EXPECT_EQ(DayNotes(constitutionDay, day, HolidayRules::Current, anniversaries),
            (std::vector<std::string>{"大安", "憲法記念日", "家族旅行"}));
  EXPECT_EQ(DayNotes(MakeDate(2027, 5, 6), day, HolidayRules::Current, {}), std::vector<std::string>{"仏滅"});
  // No lunisolar date outside 1900 to 2100, so no 六曜.
  EXPECT_EQ(DayNotes(MakeDate(2101, 1, 1), day, HolidayRules::Current, {}), std::vector<std::string>{"元日"});
}

TEST(CalendarText, RedAnniversaries) {
  const AnniversaryList anniversaries = ParseAnniversaries("05-10\t結婚記念日\tred\n05-11\t誕生日\n");
  EXPECT_TRUE(IsRedAnniversary(MakeDate(2027, 5, 10), anniversaries));
  EXPECT_FALSE(IsRedAnniversary(MakeDate(2027, 5, 11), anniversaries));
}

}  // namespace
}  // namespace hiyomi
