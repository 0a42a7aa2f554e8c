/*
 * Turns one month into tab-separated almanac lines on standard output. The arguments are checked
 * in order (count, month, law) and the first fault ends the command before anything is computed.
 * MonthLines then walks the month day by day, and DayLine asks the calendar functions for each
 * column. The whole text is built in memory and written once, so the exit status hangs on that
 * single write.
 */
#include "cli/days_command.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <cstdio>
#include <optional>
#include <string>

#include "calendar/classify_date.h"
#include "calendar/era.h"
#include "calendar/holiday_name.h"
#include "calendar/lunisolar.h"
#include "calendar/moon_phase.h"
#include "calendar/twenty_four_terms.h"
#include "calendar/zassetsu.h"
#include "cli/command_args.h"
#include "cli/command_text.h"
#include "cli/law_option.h"

namespace hiyomi {
namespace {

// weekday indexes the table directly, so it must be 0 to 6, with 0 for 日.
const char* WeekdayKanji(int weekday) {
  static const char* const kNames[7] = {"日", "月", "火", "水", "木", "金", "土"};
  return kNames[weekday];
}

// The phase's name on a phase day, the age at noon otherwise.
std::string MoonText(const CivilDate& date) {
  const MoonOfDay moon = MoonOn(date);
  if (moon.phase) return MoonPhaseName(*moon.phase);
  char age[16];
  std::snprintf(age, sizeof age, "%.1f", moon.ageAtNoon);
  return age;
}

// One day's line. Every date of 1900 to 2100 has a lunisolar and an era date.
std::string DayLine(const CivilDate& date, HolidayRules rules) {
  // Both this and EraDateOf below are dereferenced unchecked; they rely on the year range enforced
  // in RunDaysCommand.
  const LunarDate lunar = *LunisolarDateOf(date);
  const char* term = SolarTermOn(date);
  char day[16];
  std::snprintf(day, sizeof day, "%04d-%02d-%02d", date.year, date.month, date.day);
  // SolarTermOn gives null on a day without a term, and a null pointer must not be appended to a
  // std::string. The tab is written all the same, so the later columns keep their places.
  return std::string(day) + "\t" + WeekdayKanji(date.weekday) + "\t" +
         std::to_string(static_cast<int>(ClassifyDate(date, rules))) + "\t" + HolidayName(date, rules) +
         "\t" + LunarDateText(lunar) + "\t" + RokuyoOf(lunar) + "\t" + EraDateText(*EraDateOf(date)) +
         "\t" + (term ? term : "") + "\t" + ZassetsuOn(date) + "\t" + MoonText(date) + "\n";
}

std::string MonthLines(int year, int month, HolidayRules rules) {
  std::string lines;
  // Ends when DayAfter leaves the month: after December 31 the month becomes 1, which stops the
  // loop too.
  for (CivilDate date = MakeDate(year, month, 1); date.month == month; date = DayAfter(date)) {
    lines += DayLine(date, rules);
  }
  return lines;
}

}  // namespace

int RunDaysCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.addPositionalArgument("YYYY-MM", "the month to list");
  const QCommandLineOption lawOption("law", "holiday law: 2007 (default) or current", "LAW",
                                     "2007");
  parser.addOption(lawOption);
  if (!parser.parse(arguments)) return UsageError(parser.errorText());

  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) {
    return UsageError(CommandText::tr("usage: hiyomi days YYYY-MM [--law=2007|current]"));
  }
  // The month may have one digit: "2024-2" captures 2024 and 2, and its first line starts with
  // 2024-02-01.
  const auto match = QRegularExpression("^(\\d{4})-(\\d{1,2})$").match(positional.front());
  const auto year = match.hasMatch()
                        ? ParseNumberInRange(match.captured(1), kFirstLunisolarYear, kLastLunisolarYear)
                        : std::nullopt;
  const auto month = match.hasMatch() ? ParseNumberInRange(match.captured(2), 1, 12) : std::nullopt;
  if (!year || !month) {
    return UsageError(CommandText::tr("the month must be YYYY-MM with a year from %1 to %2 and "
                                      "a month from 1 to 12, not \"%3\"")
                          .arg(kFirstLunisolarYear)
                          .arg(kLastLunisolarYear)
                          .arg(positional.front()));
  }
  const QString law = parser.value(lawOption);
  const std::optional<HolidayRules> rules = HolidayRulesNamed(law);
  if (!rules) return UsageError(CommandText::tr("--law must be 2007 or current, not \"%1\"").arg(law));

  return WriteStandardOutput(MonthLines(*year, *month, *rules)) ? 0 : 1;
}

}  // namespace hiyomi
