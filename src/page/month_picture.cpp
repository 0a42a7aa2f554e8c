/*
 * Resolves a month's picture path; month 1 reads entry 0, so months count from 1.
 */
#include "month_picture.h"

#include "day_text.h"

namespace hiyomi {

std::string MonthPicturePath(const LayoutSettings::Month& settings, int month) {
  const std::string& own = settings.pictByMonth[month - 1];
  return own.empty() ? ReplaceMonthMark(settings.pict, month) : own;
}

}  // namespace hiyomi
