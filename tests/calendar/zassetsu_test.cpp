#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/zassetsu.h"

namespace hiyomi {
namespace {

std::string YearText(int year) {
  std::string text;
  for (const AlmanacDay& day : ZassetsuOfYear(year)) {
    const CivilDate date = CivilFromDays(day.day);
    text += std::to_string(date.month) + "/" + std::to_string(date.day) + " " + day.name + "\n";
  }
  return text;
}

// Whole years as the almanacs printed them (2008 and 2013 from the National
// Astronomical Observatory of Japan, the others from common almanacs).
TEST(CalendarZassetsu, PublishedYears) {
  EXPECT_EQ(YearText(2013),
            "1/17 土用の入り\n2/3 節分\n3/17 彼岸の入り\n3/23 社日\n3/23 彼岸明け\n4/17 土用の入り\n"
            "5/2 八十八夜\n6/11 入梅\n7/2 半夏生\n7/19 土用の入り\n9/1 二百十日\n9/11 二百二十日\n"
            "9/19 社日\n9/20 彼岸の入り\n9/26 彼岸明け\n10/20 土用の入り\n");
  EXPECT_EQ(YearText(2025),
            "1/17 土用の入り\n2/2 節分\n3/17 彼岸の入り\n3/20 社日\n3/23 彼岸明け\n4/17 土用の入り\n"
            "5/1 八十八夜\n6/11 入梅\n7/1 半夏生\n7/19 土用の入り\n8/31 二百十日\n9/10 二百二十日\n"
            "9/20 彼岸の入り\n9/26 社日\n9/26 彼岸明け\n10/20 土用の入り\n");
}

TEST(CalendarZassetsu, PublishedDays) {
  struct Case {
    int year;
    int month;
    int day;
    const char* names;
  };
  const Case cases[] = {
      {2005, 1, 17, "土用の入り"}, {2005, 2, 3, "節分"},       {2005, 3, 17, "彼岸の入り"},
      {2005, 3, 23, "彼岸明け"},   {2005, 4, 17, "土用の入り"}, {2005, 5, 2, "八十八夜"},
      {2008, 1, 18, "土用の入り"}, {2008, 2, 3, "節分"},       {2008, 3, 17, "彼岸の入り"},
      {2008, 4, 17, "土用の入り"}, {2008, 5, 1, "八十八夜"},   {2008, 6, 10, "入梅"},
      {2021, 2, 2, "節分"},        {2024, 2, 3, "節分"},       {2027, 2, 3, "節分"},
      {2027, 3, 18, "彼岸の入り"}, {2027, 10, 21, "土用の入り"}, {2013, 3, 23, "社日・彼岸明け"},
      {2027, 2, 4, ""},            {2027, 2, 2, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZassetsuOn(MakeDate(c.year, c.month, c.day)), c.names) << c.year << '-' << c.month << '-' << c.day;
  }
}

// 社日 is the 戊 day nearest the equinox. In the years below the equinox
// falls on a 癸 day, five days from a 戊 day on either side: 2005 (21:33
// JST) and 2024 (12:06) after noon take the later one.
TEST(CalendarZassetsu, ShanichiNearestTheEquinox) {
  struct Case {
    int year;
    int springDay;
    int autumnDay;
  };
  const Case cases[] = {
      {2011, 24, 20}, {2012, 18, 24}, {2014, 18, 24}, {2016, 17, 23}, {2017, 22, 18},
      {2020, 16, 22}, {2021, 21, 27}, {2023, 21, 27}, {2005, 25, 21}, {2024, 25, 21},
  };
  for (const Case& c : cases) {
    std::vector<int> found;
    for (const AlmanacDay& day : ZassetsuOfYear(c.year)) {
      if (std::string(day.name) == "社日") found.push_back(CivilFromDays(day.day).day);
    }
    EXPECT_EQ(found, (std::vector<int>{c.springDay, c.autumnDay})) << c.year;
  }
}

TEST(CalendarZassetsu, OnlyFrom1900To2100) {
  EXPECT_TRUE(ZassetsuOfYear(1899).empty());
  EXPECT_TRUE(ZassetsuOfYear(2101).empty());
  EXPECT_EQ(ZassetsuOfYear(1900).size(), 16u);
  EXPECT_EQ(ZassetsuOfYear(2100).size(), 16u);
}

}  // namespace
}  // namespace hiyomi
