/*
 * Feeds iCalendar text to IcsDaysOfYear and checks the labelled days of one year and the problems
 * it reports. DaysText and ProblemsText flatten a result into one string, so an expectation also
 * fixes the order and shows that nothing extra was returned. Three sample texts imitate the
 * exports of common calendar programs, and the remaining tests write their text inline. Timed
 * events are expected on their date in Japan, whatever zone they are given in.
 */
#include <gtest/gtest.h>

#include <string>

#include "events/ics_year.h"

namespace hiyomi {
namespace {

// One line per day in the order returned, without zero padding, such as "7/5 花火".
std::string DaysText(const IcsYear& year) {
  std::string text;
  for (const IcsDay& day : year.days) {
    text += std::to_string(day.month) + "/" + std::to_string(day.day) + " " + day.label + "\n";
  }
  return text;
}

// One line per problem, such as "2: the event has no valid DTSTART"; an empty string means no
// problem.
std::string ProblemsText(const IcsYear& year) {
  std::string text;
  for (const IcsProblem& problem : year.problems) text += std::to_string(problem.line) + ": " + problem.reason + "\n";
  return text;
}

// Lets the samples be written with plain \n. The input must not hold CR LF already, or it would
// become CR CR LF.
std::string Crlf(const std::string& text) {
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

// As Google Calendar exports: CR LF, lines folded at 75 octets, a birthday
// as an all-day yearly event, a timed event in UTC.
const std::string kGoogle = Crlf(
    "BEGIN:VCALENDAR\n"
    "PRODID:-//Google Inc//Google Calendar 70.9054//EN\n"
    "VERSION:2.0\n"
    "CALSCALE:GREGORIAN\n"
    "X-WR-TIMEZONE:Asia/Tokyo\n"
    "BEGIN:VEVENT\n"
    "DTSTART;VALUE=DATE:19800612\n"
    "DTEND;VALUE=DATE:19800613\n"
    "RRULE:FREQ=YEARLY\n"
    "UID:abc1@google.com\n"
    "SUMMARY:おばあちゃんの誕生日（とても長い名前なので折り返されて次の行に続\n"
    " きます）\n"
    "END:VEVENT\n"
    "BEGIN:VEVENT\n"
    "DTSTART:20270315T160000Z\n"
    "DTEND:20270315T170000Z\n"
    "UID:abc2@google.com\n"
    "SUMMARY:夜の便で帰国\n"
    "END:VEVENT\n"
    "END:VCALENDAR\n");

// As Apple Calendar exports: a VTIMEZONE and a timed event with TZID.
const std::string kApple = Crlf(
    "BEGIN:VCALENDAR\n"
    "VERSION:2.0\n"
    "PRODID:-//Apple Inc.//macOS 14.0//EN\n"
    "BEGIN:VTIMEZONE\n"
    "TZID:America/New_York\n"
    "BEGIN:DAYLIGHT\n"
    "TZOFFSETFROM:-0500\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\n"
    "DTSTART:20070311T020000\n"
    "TZNAME:EDT\n"
    "TZOFFSETTO:-0400\n"
    "END:DAYLIGHT\n"
    "BEGIN:STANDARD\n"
    "TZOFFSETFROM:-0400\n"
    "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\n"
    "DTSTART:20071104T020000\n"
    "TZNAME:EST\n"
    "TZOFFSETTO:-0500\n"
    "END:STANDARD\n"
    "END:VTIMEZONE\n"
    "BEGIN:VEVENT\n"
    "UID:1D2E3F\n"
    "DTSTART;TZID=America/New_York:20270704T190000\n"
    "DTEND;TZID=America/New_York:20270704T210000\n"
    "SUMMARY:花火\n"
    "END:VEVENT\n"
    "END:VCALENDAR\n");

// As Thunderbird exports: LF line ends, a yearly rule with BYMONTH and
// BYMONTHDAY, one year left out, and an event in Japan time.
const std::string kThunderbird =
    "BEGIN:VCALENDAR\n"
    "PRODID:-//Mozilla.org/NONSGML Mozilla Calendar V1.1//EN\n"
    "VERSION:2.0\n"
    "BEGIN:VEVENT\n"
    "UID:tb-1\n"
    "SUMMARY:結婚記念日\n"
    "RRULE:FREQ=YEARLY;BYMONTH=11;BYMONTHDAY=3\n"
    "EXDATE;VALUE=DATE:20261103\n"
    "DTSTART;VALUE=DATE:20101103\n"
    "DTEND;VALUE=DATE:20101104\n"
    "END:VEVENT\n"
    "BEGIN:VEVENT\n"
    "UID:tb-2\n"
    "SUMMARY:運動会\n"
    "DTSTART;TZID=Asia/Tokyo:20271009T083000\n"
    "DTEND;TZID=Asia/Tokyo:20271009T150000\n"
    "END:VEVENT\n"
    "END:VCALENDAR\n";

TEST(IcsYear, CommonProducers) {
  // 16:00 UTC on 15 March is 01:00 on the 16th in Japan, nine hours ahead. The birthday of 1980
  // recurs on 12 June, and its folded name is joined by dropping the line break and the one space
  // after it. Days come in date order, although the file has the birthday first.
  const IcsYear google = IcsDaysOfYear(kGoogle, 2027);
  EXPECT_EQ(DaysText(google),
            "3/16 夜の便で帰国\n6/12 おばあちゃんの誕生日（とても長い名前なので折り返されて次の行に続きます）\n");
  EXPECT_EQ(ProblemsText(google), "");

  // 19:00 on 4 July in New York, four hours behind UTC in summer, is 23:00 UTC and so 08:00 on the
  // 5th in Japan.
  const IcsYear apple = IcsDaysOfYear(kApple, 2027);
  EXPECT_EQ(DaysText(apple), "7/5 花火\n");
  EXPECT_EQ(ProblemsText(apple), "");

  EXPECT_EQ(DaysText(IcsDaysOfYear(kThunderbird, 2027)), "10/9 運動会\n11/3 結婚記念日\n");
  // EXDATE removes 3 November 2026 alone, and the other event happens only in 2027, so nothing is
  // left.
  EXPECT_EQ(DaysText(IcsDaysOfYear(kThunderbird, 2026)), "");
  // The yearly rule does not reach back before its DTSTART in 2010.
  EXPECT_EQ(DaysText(IcsDaysOfYear(kThunderbird, 2009)), "");
}

TEST(IcsYear, YearlyRulesWithMonthsAndDays) {
  // BYMONTHDAY=-1 counts from the end of the month, giving the 31st for both January and July.
  const std::string text =
      "BEGIN:VCALENDAR\nVERSION:2.0\n"
      "BEGIN:VEVENT\nUID:1\nSUMMARY:月末\nDTSTART;VALUE=DATE:20200131\n"
      "RRULE:FREQ=YEARLY;BYMONTH=1,7;BYMONTHDAY=-1\nEND:VEVENT\n"
      "BEGIN:VEVENT\nUID:2\nSUMMARY:隔年\nDTSTART;VALUE=DATE:20210505\nRRULE:FREQ=YEARLY;INTERVAL=2\nEND:VEVENT\n"
      "BEGIN:VEVENT\nUID:3\nSUMMARY:三回\nDTSTART;VALUE=DATE:20250401\nRRULE:FREQ=YEARLY;COUNT=3\nEND:VEVENT\n"
      "BEGIN:VEVENT\nUID:4\nSUMMARY:まで\nDTSTART;VALUE=DATE:20200229\n"
      "RRULE:FREQ=YEARLY;UNTIL=20270101\nEND:VEVENT\n"
      "END:VCALENDAR\n";
  // Every second year from 2021 includes 2027, and COUNT=3 from 2025 ends with 2027 as its third
  // occurrence. The 29 February event is over, since UNTIL is 1 January 2027.
  EXPECT_EQ(DaysText(IcsDaysOfYear(text, 2027)), "1/31 月末\n4/1 三回\n5/5 隔年\n7/31 月末\n");
  // 2028 has a 29 February, but it lies after UNTIL; the count of three is used up, and the
  // two-year rule skips this year.
  EXPECT_EQ(DaysText(IcsDaysOfYear(text, 2028)), "1/31 月末\n7/31 月末\n");
  // A leap year before UNTIL, so the 29 February event appears. The count of three has not begun,
  // and 2024 is an off year for the two-year rule.
  EXPECT_EQ(DaysText(IcsDaysOfYear(text, 2024)), "1/31 月末\n2/29 まで\n7/31 月末\n");
}

TEST(IcsYear, BadFilesAreNamedByLineAndReason) {
  struct Case {
    std::string text;
    // The whole expected text, in the form ProblemsText gives.
    std::string problems;
  };
  // An event's problem is reported at its BEGIN:VEVENT line, with blank lines counted (hence 4 in
  // one case), while an unparsable value is reported at its own line. Empty text has no line to
  // name and gives 0. The NUL case passes its length, 18, because a string built from the bare
  // literal would end at the NUL. The hourly rule makes about 8,760 occurrences a year from 1900,
  // so it passes 20000 in its third year, long before 2027.
  const Case cases[] = {
      {"hello\n", "1: the file does not begin with BEGIN:VCALENDAR\n"},
      {"", "0: the file does not begin with BEGIN:VCALENDAR\n"},
      {std::string("BEGIN:VCALENDAR\n\0\n", 18), "2: the file holds a NUL byte: not an iCalendar text\n"},
      {"BEGIN:VCALENDAR\nVERSION:2.0\nthis is no property\n"
       "BEGIN:VEVENT\nSUMMARY:x\nDTSTART;VALUE=DATE:20270101\nEND:VEVENT\nEND:VCALENDAR\n",
       "3: not a content line of the form NAME:value\n"},
      {"BEGIN:VCALENDAR\nVERSION:2.0\n\nBEGIN:VEVENT\nSUMMARY:x\nEND:VEVENT\nEND:VCALENDAR\n",
       "4: the event has no valid DTSTART\n"},
      {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:x\nDTSTART;VALUE=DATE:20270230\nEND:VEVENT\nEND:VCALENDAR\n",
       "2: the event has no valid DTSTART\n"},
      {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:x\nDTSTART;VALUE=DATE:20270011\nEND:VEVENT\nEND:VCALENDAR\n",
       "2: the event has no valid DTSTART\n"},
      {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:x\nDTSTART;VALUE=DATE:20270500\nEND:VEVENT\nEND:VCALENDAR\n",
       "2: the event has no valid DTSTART\n"},
      {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:x\nUID:1\nDTSTART:2027xx\nEND:VEVENT\nEND:VCALENDAR\n",
       "5: Can't parse as DATE-TIME value in DTSTART property. Removing entire property: 2027xx\n"},
      {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:x\nDTSTART;VALUE=DATE:20270101\n",
       "1: BEGIN:VCALENDAR has no END:VCALENDAR\n2: BEGIN:VEVENT has no END:VEVENT\n"},
      {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:x\nDTSTART;TZID=Mars/Olympus:20270101T100000\nEND:VEVENT\n"
       "END:VCALENDAR\n",
       "2: unknown time zone Mars/Olympus, taken as Japan time\n"},
      {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:x\nDTSTART:19000101T000000Z\nRRULE:FREQ=HOURLY\nEND:VEVENT\n"
       "END:VCALENDAR\n",
       "2: the recurrence has more than 20000 occurrences before the year ends\n"},
  };
  for (const Case& c : cases) {
    const IcsYear year = IcsDaysOfYear(c.text, 2027);
    // Only the problems are compared here, not the days; the input is printed on failure to tell
    // which case it was.
    EXPECT_EQ(ProblemsText(year), c.problems) << c.text;
  }
}

}  // namespace
}  // namespace hiyomi
