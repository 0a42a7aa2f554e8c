#include "calendar/twenty_four_terms.h"

#include "calendar/lunisolar.h"
#include "calendar/sun_longitude_day.h"

namespace hiyomi {

const std::array<SolarTerm, 24>& SolarTermsInYearOrder() {
  static const std::array<SolarTerm, 24> kTerms = {{
      {285, "小寒"}, {300, "大寒"}, {315, "立春"}, {330, "雨水"}, {345, "啓蟄"}, {0, "春分"},
      {15, "清明"},  {30, "穀雨"},  {45, "立夏"},  {60, "小満"},  {75, "芒種"},  {90, "夏至"},
      {105, "小暑"}, {120, "大暑"}, {135, "立秋"}, {150, "処暑"}, {165, "白露"}, {180, "秋分"},
      {195, "寒露"}, {210, "霜降"}, {225, "立冬"}, {240, "小雪"}, {255, "大雪"}, {270, "冬至"},
  }};
  return kTerms;
}

// Terms follow each other 14 to 16 days apart, so the month's two or three
// terms are the ones with the month's number near their place in the year.
const char* SolarTermOn(const CivilDate& date) {
  if (date.year < kFirstLunisolarYear || date.year > kLastLunisolarYear) return nullptr;
  const long long day = DaysFromCivil(date.year, date.month, date.day);
  const std::array<SolarTerm, 24>& terms = SolarTermsInYearOrder();
  const int first = 2 * (date.month - 1);
  for (int index = first > 0 ? first - 1 : 0; index < 24 && index <= first + 2; ++index) {
    if (SunLongitudeDay(date.year, terms[index].longitude) == day) return terms[index].name;
  }
  return nullptr;
}

}  // namespace hiyomi
