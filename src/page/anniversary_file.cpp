/*
 * Reads a list of yearly or single dates with names from a text file and finds the ones that fall
 * on a given day. The file is loaded whole, split into lines, and each line is split at its tabs
 * and checked field by field. A bad line becomes a message in the list's problems while the
 * reading goes on, so one mistake does not lose the other entries. The messages gain their context
 * on the way out: first the line number, then the file's path.
 */
#include "anniversary_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

#include "input_file.h"
#include "layout/message_text.h"
#include "layout/utf8.h"

namespace hiyomi {
namespace {

constexpr std::size_t kLargestFile = 1 << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Returns one part more than there are separators, empty parts included, so an empty text gives
// one empty part. The parts are views into the text and must not outlive it.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  for (std::size_t end = text.find(separator); end != std::string_view::npos;
       end = text.find(separator, begin)) {
    parts.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  parts.push_back(text.substr(begin));
  return parts;
}

// The length must match exactly, so a month of "3" is refused where "03" is read; signs and spaces
// are refused too. The counts used here are 2 and 4, which cannot overflow an int.
std::optional<int> Digits(std::string_view text, std::size_t count) {
  if (text.size() != count) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The days of a month; February has 29 in a leap year or when no year is given.
int DaysInMonth(int year, int month) {
  // The month indexes the table unchecked and must be 1 to 12; ParseDate makes sure of that before
  // it calls.
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && (year == 0 || IsLeapYear(year))) return 29;
  return kDays[month - 1];
}

std::optional<Date> ParseDate(std::string_view text) {
  const std::vector<std::string_view> parts = SplitAt(text, '-');
  // Stays 0, the mark for every year, when the date has only a month and a day. With any other
  // number of parts than two or three, month and day stay empty and the date is refused.
  std::optional<int> year = 0;
  std::optional<int> month;
  std::optional<int> day;
  if (parts.size() == 2) {
    month = Digits(parts[0], 2);
    day = Digits(parts[1], 2);
  } else if (parts.size() == 3) {
    year = Digits(parts[0], 4);
    month = Digits(parts[1], 2);
    day = Digits(parts[2], 2);
  }
  if (!year || !month || !day || *month < 1 || *month > 12) return std::nullopt;
  // A written year of 0000 is refused, as it would otherwise be taken for every year. 02-29 passes
  // without a year, 2023-02-29 does not.
  if ((parts.size() == 3 && *year < 1) || *day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
  return Date{*year, *month, *day};
}

// The anniversary of one line, or why the line is bad.
std::optional<std::string> ReadLine(std::string_view line, Anniversary& anniversary) {
  // A returned text is the failure and nullopt the success; the anniversary is written only once
  // every field has passed.
  const std::vector<std::string_view> fields = SplitAt(line, '\t');
  if (fields.size() < 2 || fields.size() > 3) {
    return MessageText("Message", "not of the form date, tab, name (and a tab and red)");
  }
  const std::optional<Date> date = ParseDate(fields[0]);
  if (!date) return FillMessage(MessageText("Message", "\"%1\" is not a date of the form MM-DD or YYYY-MM-DD"), {fields[0]});
  if (fields[1].empty()) return MessageText("Message", "the name is empty");
  if (!IsValidUtf8(fields[1])) return MessageText("Message", "the name is not UTF-8 text");
  if (fields.size() == 3 && fields[2] != "red") return MessageText("Message", "the third column may only hold red");
  anniversary = Anniversary{date->year, date->month, date->day, std::string(fields[1]), fields.size() == 3};
  return std::nullopt;
}

}  // namespace

AnniversaryList ParseAnniversaries(std::string_view text) {
  // Left in place, the mark would become part of the first line and spoil its date or hide its
  // "#".
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  AnniversaryList list;
  int number = 0;
  for (std::string_view line : SplitAt(text, '\n')) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    Anniversary anniversary;
    if (const std::optional<std::string> problem = ReadLine(line, anniversary)) {
      list.problems.push_back(FillMessage(MessageText("Message", "line %1: %2"), {std::to_string(number), *problem}));
    } else {
      list.entries.push_back(std::move(anniversary));
    }
  }
  return list;
}

AnniversaryList ReadAnniversaryFile(const std::string& path) {
  std::string name = path;
  std::replace(name.begin(), name.end(), '\\', '/');
  const AnniversaryList unreadable{{}, {FillMessage(MessageText("Message", "cannot read the anniversary file %1"), {path})}};
  InputFileOpening opening = InputFile::Open(name);
  if (!opening.file) return unreadable;
  // One byte over the limit is asked for, so that a count of 1048577 tells a file that is too
  // large from one of exactly 1 MiB.
  std::string text(kLargestFile + 1, '\0');
  const InputFileRead read = opening.file->Read(text.data(), static_cast<std::int64_t>(text.size()));
  if (!read.error.empty()) return unreadable;
  if (read.count > static_cast<std::int64_t>(kLargestFile)) {
    return {{}, {FillMessage(MessageText("Message", "the anniversary file %1 is larger than 1 MiB"), {path})}};
  }
  // Cuts off the unused zero bytes, which would otherwise be parsed as part of the last line.
  text.resize(static_cast<std::size_t>(read.count));
  AnniversaryList list = ParseAnniversaries(text);
  for (std::string& problem : list.problems) {
    problem = FillMessage(MessageText("Message", "anniversary file %1, %2"), {path, problem});
  }
  return list;
}

// The pointers lead into list.entries, so they hold only while the list lives and its entries are
// not changed. They come in file order, and several may share a day.
std::vector<const Anniversary*> AnniversariesOn(const AnniversaryList& list, int year, int month, int day) {
  std::vector<const Anniversary*> found;
  for (const Anniversary& anniversary : list.entries) {
    if ((anniversary.year == 0 || anniversary.year == year) && anniversary.month == month && anniversary.day == day) {
      found.push_back(&anniversary);
    }
  }
  return found;
}

}  // namespace hiyomi
