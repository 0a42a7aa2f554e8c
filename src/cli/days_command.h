#pragma once

#include <QStringList>

namespace hiyomi {

// `hiyomi days YYYY-MM [--law=2007|current]`: prints one line per day of the
// month (years 1900 to 2100), tab-separated: the date YYYY-MM-DD, the
// weekday (日..土), the day code (0-5 as `hiyomi holidays`), the holiday's
// name or nothing, the lunisolar date (M/D, 閏M/D in a leap month), the
// 六曜, the era date (令和9年1月1日), then the almanac: the solar term of
// the day or nothing, the 雑節 of the day joined by "・" or nothing, and the
// moon: the phase's name (新月, 上弦, 満月, 下弦) on a phase day, the age at
// noon (12.3) on other days.
int RunDaysCommand(const QStringList& arguments);

}  // namespace hiyomi
