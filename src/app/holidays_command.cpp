/*
 * Checks the arguments of the holidays command, then walks the year day by day and prints the days
 * whose code marks a holiday. RunHolidaysCommand returns at the first bad argument with the status
 * of UsageError, so no holiday is printed before both the year and the law are accepted.
 * PrintHolidays does not check its writes; the flush at the end decides between status 0 and 1.
 */
#include "app/holidays_command.h"

#include <QCommandLineParser>

#include <cstdio>
#include <ctime>

#include "app/command_args.h"
#include "app/command_text.h"
#include "calendar/holidays.h"

namespace hiyomi {
namespace {

constexpr int kFirstYear = 1948;
constexpr int kLastYear = 2150;

// Local noon of the given day; stepping by noon never repeats or skips a
// date, whatever the time zone's daylight saving rules.
std::time_t LocalNoon(int year, int month0, int day) {
  std::tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month0;
  date.tm_mday = day;
  date.tm_hour = 12;
  // Lets mktime work out whether daylight saving time applies on that date.
  date.tm_isdst = -1;
  return std::mktime(&date);
}

void PrintHolidays(int year, HolidayRules rules) {
  for (int day = 1;; ++day) {
    // Days count on from January and mktime carries them over: day 32 is 1 February, and for 2007
    // day 366 is 1 January 2008, which ends the loop.
    const std::time_t t = LocalNoon(year, 0, day);
    std::tm fields{};
    localtime_r(&t, &fields);
    if (fields.tm_year + 1900 != year) break;
    const int code = static_cast<int>(ClassifyDay(t, rules));
    // Relies on the order of DayCode: codes from CitizensHoliday upwards are printed.
    if (code >= static_cast<int>(DayCode::CitizensHoliday)) {
      std::printf("%04d-%02d-%02d\t%d\n", year, fields.tm_mon + 1, fields.tm_mday, code);
    }
  }
}

}  // namespace

int RunHolidaysCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.addPositionalArgument("YEAR", "year from 1948 to 2150");
  const QCommandLineOption lawOption("law", "holiday law: 2007 (default) or current", "LAW",
                                     "2007");
  parser.addOption(lawOption);
  if (!parser.parse(arguments)) return UsageError(parser.errorText());

  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) {
    return UsageError(CommandText::tr("usage: hiyomi holidays YEAR [--law=2007|current]"));
  }
  const auto year = ParseNumberInRange(positional.front(), kFirstYear, kLastYear);
  if (!year) {
    // The typed text goes in last, so a % sequence in it is not taken for a place to fill.
    return UsageError(CommandText::tr("YEAR must be a whole number from %1 to %2, not \"%3\"")
                          .arg(kFirstYear)
                          .arg(kLastYear)
                          .arg(positional.front()));
  }
  const QString law = parser.value(lawOption);
  if (law != "2007" && law != "current") {
    return UsageError(CommandText::tr("--law must be 2007 or current, not \"%1\"").arg(law));
  }

  PrintHolidays(*year, law == "current" ? HolidayRules::Current : HolidayRules::Law2007);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace hiyomi
