/*
 * Turns years and days into numbers from 0 to 59 by counting from a known point of the cycle, then
 * reads stem and branch off as remainders by 10 and 12 to pick the names.
 */
#include "calendar/sexagenary.h"

namespace hiyomi {

namespace {

constexpr int kCycle = 60;
constexpr int kYearOfKinoeNe = 1984;
constexpr int kCycleOfUnixEpochDay = 17;

// The second remainder lifts negative counts: 1983 gives -1, then 59.
int FoldIntoCycle(long long count) { return static_cast<int>((count % kCycle + kCycle) % kCycle); }

}  // namespace

int SexagenaryOfYear(int year) { return FoldIntoCycle(static_cast<long long>(year) - kYearOfKinoeNe); }

int SexagenaryOfDay(const CivilDate& date) {
  return FoldIntoCycle(DaysFromCivil(date.year, date.month, date.day) + kCycleOfUnixEpochDay);
}

// Expects a number that is not negative, since the result indexes the name tables: 43 gives stem 3
// and, in BranchOf, branch 7, so 丁未.
int StemOf(int sexagenary) { return sexagenary % 10; }

int BranchOf(int sexagenary) { return sexagenary % 12; }

std::string SexagenaryName(int sexagenary) {
  static const char* const kStems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
  static const char* const kBranches[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                            "午", "未", "申", "酉", "戌", "亥"};
  return std::string(kStems[StemOf(sexagenary)]) + kBranches[BranchOf(sexagenary)];
}

std::string ZodiacYearName(int sexagenary) {
  static const char* const kAnimals[12] = {"ね", "うし", "とら", "う", "たつ", "み",
                                           "うま", "ひつじ", "さる", "とり", "いぬ", "い"};
  return std::string(kAnimals[BranchOf(sexagenary)]) + "年";
}

}  // namespace hiyomi
