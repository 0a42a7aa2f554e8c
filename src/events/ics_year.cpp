/*
 * Finds the days of one year on which a calendar's events fall, and collects what could not be
 * read. The text is read twice: IcsContentLines gives line numbers and structure, libical gives
 * the events and their meaning. The two are joined by position, the n-th event from libical with
 * the n-th BEGIN:VEVENT line, so both must keep the order of the file. Each event adds its days to
 * the shared result and returns a reason, which is then given a line; an event may do both.
 */
#include "events/ics_year.h"

#include <libical/ical.h>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

#include "events/ics_lines.h"

namespace hiyomi {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using ComponentPointer = std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)>;

// The zone belongs to libical's built-in table; callers must not free it.
icaltimezone* JapanTime() { return icaltimezone_get_builtin_timezone("Asia/Tokyo"); }

// The JST date of a start or an occurrence: a date stays as it is, a time
// in a zone is carried to Japan, a floating time is taken as JST.
icaltimetype JapanDate(icaltimetype time) {
  // 16:00 UTC on 31 December 2024 becomes 01:00 on 1 January 2025, so the conversion can change
  // the year as well as the day.
  if (!time.is_date && time.zone != nullptr) time = icaltime_convert_to_zone(time, JapanTime());
  return time;
}

std::string OneLine(const char* text) {
  std::string line = text == nullptr ? "" : text;
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line;
}

// The VEVENTs in the order of the file, at any depth (a file may hold
// several calendars).
void CollectEvents(icalcomponent* component, std::vector<icalcomponent*>& events) {
  if (icalcomponent_isa(component) == ICAL_VEVENT_COMPONENT) {
    events.push_back(component);
    // Components inside an event, such as alarms, are not searched.
    return;
  }
  // libical keeps the position of this walk inside the component itself. The recursion is sound
  // because it walks the child, which has a position of its own.
  for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child != nullptr;
       child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    CollectEvents(child, events);
  }
}

// The first parse error libical noted in the event, or "".
std::string ParseError(icalcomponent* event) {
  icalproperty* error = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY);
  return error == nullptr ? "" : OneLine(icalproperty_get_xlicerror(error));
}

// The dates are in JST, like the occurrences they are compared with: an EXDATE of 16:00 UTC on 5
// January excludes 6 January. The time of day plays no part.
std::set<std::tuple<int, int, int>> ExcludedDates(icalcomponent* event) {
  std::set<std::tuple<int, int, int>> dates;
  for (icalproperty* exdate = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); exdate != nullptr;
       exdate = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
    const icaltimetype date = JapanDate(icalproperty_get_datetime_with_component(exdate, event));
    dates.emplace(date.year, date.month, date.day);
  }
  return dates;
}

// The TZID of a start whose zone neither the file nor the system knows, or "".
std::string UnknownZone(icalcomponent* event, const icaltimetype& start) {
  // The start must have been found valid before this call, since dtstart is used without a null
  // test.
  icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
  icalparameter* tzid = icalproperty_get_first_parameter(dtstart, ICAL_TZID_PARAMETER);
  if (tzid == nullptr || start.is_date || start.zone != nullptr) return "";
  return icalparameter_get_tzid(tzid);
}

// Adds the event's days of the year; gives a reason when it cannot, or when
// it can only in part.
std::string AddEventDays(icalcomponent* event, int year, std::vector<IcsDay>& days) {
  const std::string error = ParseError(event);
  // Nothing has been added to days yet, so an event with a parse error is left out whole.
  if (!error.empty()) return error;
  const icaltimetype start = icalcomponent_get_dtstart(event);
  // libical takes a month or day of 0 from the text as it stands.
  if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start) || start.month < 1 || start.month > 12 ||
      start.day < 1 || start.day > icaltime_days_in_month(start.month, start.year)) {
    return "the event has no valid DTSTART";
  }
  const std::string label = OneLine(icalcomponent_get_summary(event));
  // An event without a summary has nothing to show and is passed over without a problem.
  if (label.empty()) return "";
  const std::string unknownZone = UnknownZone(event, start);
  std::string reason = unknownZone.empty() ? "" : "unknown time zone " + unknownZone + ", taken as Japan time";

  icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
  if (rrule == nullptr) {
    const icaltimetype date = JapanDate(start);
    if (date.year == year) days.push_back({date.month, date.day, label});
    return reason;
  }
  const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
  if (rule.freq == ICAL_NO_RECURRENCE) return "the RRULE cannot be read";
  const std::set<std::tuple<int, int, int>> excluded = ExcludedDates(event);
  icalrecur_iterator* occurrences = icalrecur_iterator_new(rule, start);
  if (occurrences == nullptr) return "the RRULE cannot be read";
  for (int count = 0;; ++count) {
    // The days found so far stay in the list; only the later occurrences are missing.
    if (count == kMostOccurrencesPerEvent) {
      reason = "the recurrence has more than " + std::to_string(kMostOccurrencesPerEvent) +
               " occurrences before the year ends";
      break;
    }
    icaltimetype occurrence = icalrecur_iterator_next(occurrences);
    if (icaltime_is_null_time(occurrence)) break;
    // The start's zone is put back on each occurrence, because JapanDate converts only a time that
    // carries its zone.
    occurrence.zone = start.zone;
    const icaltimetype date = JapanDate(occurrence);
    // Occurrences come in rising order, so the first one past the year ends the search, even for a
    // rule without an end. Those before the year still have to be stepped through and count
    // towards the limit.
    if (date.year > year) break;
    if (date.year == year && !excluded.contains({date.year, date.month, date.day})) {
      days.push_back({date.month, date.day, label});
    }
  }
  // Each way out of the loop is a break, so the iterator is freed here; a return inside the loop
  // would leak it.
  icalrecur_iterator_free(occurrences);
  return reason;
}

// Lines that are no content lines, and components that are not closed in
// the order they were opened.
void NoteMalformedLines(const std::vector<IcsLine>& lines, std::vector<IcsProblem>& problems) {
  // Points into lines, which must not change while the stack is in use.
  std::vector<const IcsLine*> open;
  for (const IcsLine& line : lines) {
    if (!line.wellFormed) {
      problems.push_back({line.number, "not a content line of the form NAME:value"});
    } else if (line.name == "BEGIN") {
      open.push_back(&line);
    } else if (line.name == "END" && (open.empty() || open.back()->component != line.component)) {
      // A wrong END leaves the stack as it is. For BEGIN:VCALENDAR, BEGIN:VEVENT, END:VCALENDAR
      // this gives three problems: the END, then both BEGINs as unclosed.
      problems.push_back({line.number, "END:" + line.component + " closes no BEGIN:" + line.component});
    } else if (line.name == "END") {
      open.pop_back();
    }
  }
  for (const IcsLine* line : open) {
    problems.push_back({line->number, "BEGIN:" + line->component + " has no END:" + line->component});
  }
}

// The line of the property that libical's message names ("... in DTSTART
// property ..."), within the event that begins on line `begin`; else the
// event's first line.
int LineOfReason(const std::vector<IcsLine>& lines, int begin, const std::string& reason) {
  const std::size_t in = reason.find(" in ");
  const std::size_t property = reason.find(" property", in == std::string::npos ? 0 : in);
  if (in == std::string::npos || property == std::string::npos) return begin;
  // The 4 is the length of " in ", so "in DTSTART property" yields DTSTART.
  const std::string name = reason.substr(in + 4, property - in - 4);
  for (const IcsLine& line : lines) {
    if (line.number <= begin) continue;
    if (line.name == "END" && line.component == "VEVENT") break;
    if (line.name == name) return line.number;
  }
  return begin;
}

}  // namespace

IcsYear IcsDaysOfYear(std::string_view text, int year) {
  IcsYear result;
  // Left in place, the mark would become part of the first line's name and the BEGIN test below
  // would fail.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  // libical gets the text as a C string and would stop at a NUL, silently losing the rest.
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) {
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + nul, '\n')) + 1;
    result.problems.push_back({line, "the file holds a NUL byte: not an iCalendar text"});
    return result;
  }
  const std::vector<IcsLine> lines = IcsContentLines(text);
  if (lines.empty() || lines.front().name != "BEGIN" || lines.front().component != "VCALENDAR") {
    result.problems.push_back({lines.empty() ? 0 : lines.front().number, "the file does not begin with BEGIN:VCALENDAR"});
    return result;
  }
  NoteMalformedLines(lines, result.problems);

  // Keeps libical from aborting the process on a bad file; the setting holds for the whole
  // process.
  icalerror_set_errors_are_fatal(0);
  // root owns the whole tree, and the pointers in events stay valid only as long as it lives.
  const ComponentPointer root(icalparser_parse_string(std::string(text).c_str()), &icalcomponent_free);
  if (!root) {
    // The general message is added only when no malformed line already explains the failure.
    if (result.problems.empty()) result.problems.push_back({lines.front().number, "the calendar cannot be read"});
    return result;
  }
  std::vector<icalcomponent*> events;
  CollectEvents(root.get(), events);
  const std::vector<int> beginnings = IcsEventBeginnings(lines);
  if (events.size() > kMostIcsEvents) {
    // beginnings counts from 0, so this index names the first event that is left out.
    result.problems.push_back({beginnings.size() > kMostIcsEvents ? beginnings[kMostIcsEvents] : 0,
                               "more than " + std::to_string(kMostIcsEvents) + " events; the rest are left out"});
    events.resize(kMostIcsEvents);
  }
  for (std::size_t index = 0; index < events.size(); ++index) {
    const std::string reason = AddEventDays(events[index], year, result.days);
    if (reason.empty()) continue;
    const int begin = index < beginnings.size() ? beginnings[index] : 0;
    result.problems.push_back({LineOfReason(lines, begin, reason), reason});
  }
  // Stable, so that labels of the same day keep the order of their events in the file.
  std::stable_sort(result.days.begin(), result.days.end(), [](const IcsDay& a, const IcsDay& b) {
    return std::tie(a.month, a.day) < std::tie(b.month, b.day);
  });
  std::stable_sort(result.problems.begin(), result.problems.end(),
                   [](const IcsProblem& a, const IcsProblem& b) { return a.line < b.line; });
  return result;
}

}  // namespace hiyomi
