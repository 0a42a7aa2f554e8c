#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hiyomi {

// A day of the year that an event of an iCalendar file falls on, with the
// event's SUMMARY as its label.
struct IcsDay {
  int month = 1;
  int day = 1;
  std::string label;  // UTF-8, one line
};

// What was wrong with a file: the line of the file it concerns (from 1; 0
// for the whole file), and what it is in English words.
struct IcsProblem {
  int line = 0;
  std::string reason;
};

struct IcsYear {
  std::vector<IcsDay> days;  // in date order
  std::vector<IcsProblem> problems;
};

// Bounds on the work one file may cause.
constexpr std::size_t kMostIcsBytes = 8 << 20;
constexpr std::size_t kMostIcsEvents = 20000;
constexpr int kMostOccurrencesPerEvent = 20000;

// The days of `year` (Japan Standard Time) on which the VEVENTs of an
// iCalendar text (RFC 5545) fall. An all-day event falls on its DTSTART
// date; a timed one on the JST date of its start, from its time zone (TZID
// through the file's VTIMEZONE or the system's zones, or UTC); a time
// without a zone is taken as JST. A recurring event (RRULE, with EXDATE)
// falls on each of its occurrences in the year, counted from DTSTART and
// given up after kMostOccurrencesPerEvent. An event that cannot be read is
// skipped and named by its line with the reason; lines that are not
// content lines are named too. Events beyond kMostIcsEvents are left out.
IcsYear IcsDaysOfYear(std::string_view text, int year);

}  // namespace hiyomi
