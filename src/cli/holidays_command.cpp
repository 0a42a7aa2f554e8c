/*
 * Lists the holidays of one year under a chosen rule set. RunHolidaysCommand checks the year and
 * the law, then HolidayLines classifies each day from January 1 on and keeps the days whose code
 * marks a holiday. The lines are gathered in one string and written at once, and a failed write
 * gives status 1.
 */
#include "cli/holidays_command.h"

#include <QCommandLineParser>

#include <cstdio>
#include <optional>
#include <string>

#include "calendar/classify_date.h"
#include "calendar/holiday_name.h"
#include "cli/command_args.h"
#include "cli/command_text.h"
#include "cli/law_option.h"

namespace hiyomi {
namespace {

constexpr int kFirstYear = 1948;
constexpr int kLastYear = 2150;

// The holiday lines of a year; the days are dates of Japan's calendar, the
// same whatever the machine's time zone.
std::string HolidayLines(int year, HolidayRules rules, bool withNames) {
  std::string lines;
  // Stops when DayAfter steps into the next year, so leap years need no special case.
  for (CivilDate date = MakeDate(year, 1, 1); date.year == year; date = DayAfter(date)) {
    const int code = static_cast<int>(ClassifyDate(date, rules));
    // Relies on the order of DayCode: codes below CitizensHoliday are skipped, and that code and
    // those above it are listed. A value added to the enum must keep to this split.
    if (code < static_cast<int>(DayCode::CitizensHoliday)) continue;
    // A line such as "2024-01-01", a tab and a one-digit code takes 12 characters and the
    // terminating null, well within 32. The name has no such bound and is appended to the string
    // instead.
    char line[32];
    std::snprintf(line, sizeof line, "%04d-%02d-%02d\t%d", date.year, date.month, date.day, code);
    lines += line;
    if (withNames) lines += "\t" + HolidayName(date, rules);
    lines += "\n";
  }
  return lines;
}

}  // namespace

int RunHolidaysCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.addPositionalArgument("YEAR", "year from 1948 to 2150");
  const QCommandLineOption lawOption("law", "holiday law: 2007 (default) or current", "LAW",
                                     "2007");
  const QCommandLineOption namesOption("names", "print each holiday's name as a third column");
  parser.addOptions({lawOption, namesOption});
  if (!parser.parse(arguments)) return UsageError(parser.errorText());

  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) {
    return UsageError(CommandText::tr("usage: hiyomi holidays YEAR [--law=2007|current] [--names]"));
  }
  const auto year = ParseNumberInRange(positional.front(), kFirstYear, kLastYear);
  if (!year) {
    return UsageError(CommandText::tr("YEAR must be a whole number from %1 to %2, not \"%3\"")
                          .arg(kFirstYear)
                          .arg(kLastYear)
                          .arg(positional.front()));
  }
  // Without --law the parser supplies "2007", so the default passes through the same check as a
  // given value.
  const QString law = parser.value(lawOption);
  const std::optional<HolidayRules> rules = HolidayRulesNamed(law);
  if (!rules) {
    return UsageError(CommandText::tr("--law must be 2007 or current, not \"%1\"").arg(law));
  }

  const std::string lines = HolidayLines(*year, *rules, parser.isSet(namesOption));
  return WriteStandardOutput(lines) ? 0 : 1;
}

}  // namespace hiyomi
