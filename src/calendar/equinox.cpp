#include "calendar/holidays.h"

namespace hiyomi {

namespace {

constexpr int kNoEquinox = 99;

// day = truncate((year - 1980) * 0.242194 + c - k), where k counts the leap
// days since the base year of the constants. The integer division truncates
// toward zero, so for the years before 1983 k is not the floor: 1976 gives -1.
int EquinoxDay(int year, double c1948, double c1980, double c2100) {
  if (year < 1948 || year > 2150) {
    return kNoEquinox;
  }
  double c = c2100;
  int k = (year - 1980) / 4;
  if (year <= 1979) {
    c = c1948;
    k = (year - 1983) / 4;
  } else if (year <= 2099) {
    c = c1980;
  }
  const double value = (year - 1980) * 0.242194 + c - k;
  return static_cast<int>(value);
}

}  // namespace

int VernalEquinoxDay(int year) {
  return EquinoxDay(year, 20.8357, 20.8431, 21.851);
}

int AutumnalEquinoxDay(int year) {
  return EquinoxDay(year, 23.2588, 23.2488, 24.2488);
}

}  // namespace hiyomi
