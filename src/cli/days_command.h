#pragma once

#include <QStringList>

namespace hiyomi {

// `hiyomi days YYYY-MM [--law=2007|current]`: prints one line per day of the
// month (years 1900 to 2100), tab-separated: the date YYYY-MM-DD, the
// weekday (日..土), the day code (0-5 as `hiyomi holidays`), the holiday's
// name or nothing, the lunisolar date (M/D, 閏M/D in a leap month), the
// 六曜 and the era date (令和9年1月1日).
int RunDaysCommand(const QStringList& arguments);

}  // namespace hiyomi
