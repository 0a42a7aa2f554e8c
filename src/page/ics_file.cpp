/*
 * Gathers one year's dates from several iCalendar files into a single sorted list, with messages
 * for whatever went wrong. ReadIcsFiles loads each file through ReadIcsText, has IcsDaysOfYear
 * pick out the year's days and adds them to the list. IcsLabelsOn later searches that list for one
 * day.
 */
#include "ics_file.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "input_file.h"
#include "layout/message_text.h"

namespace hiyomi {
namespace {

std::string ProblemText(const std::string& path, const IcsProblem& problem) {
  if (problem.line == 0) return FillMessage(MessageText("Message", "iCalendar file %1: %2"), {path, problem.reason});
  return FillMessage(MessageText("Message", "iCalendar file %1, line %2: %3"),
                     {path, std::to_string(problem.line), problem.reason});
}

// The file's text, or why it cannot be had.
struct IcsText {
  std::string text;
  std::string problem;
};

// Messages show the path as it was given; only the name used for opening has its backslashes
// replaced.
IcsText ReadIcsText(const std::string& path) {
  std::string name = path;
  std::replace(name.begin(), name.end(), '\\', '/');
  InputFileOpening opening = InputFile::Open(name);
  if (!opening.file) {
    return {{}, FillMessage(MessageText("Message", "cannot read the iCalendar file %1 (%2)"), {path, opening.error})};
  }
  // One byte more than the limit tells a file that is too large.
  std::string text(kMostIcsBytes + 1, '\0');
  // Read goes on until the buffer is full or the file ends, so a count above the limit proves the
  // file too large, while one exactly at the limit passes.
  const InputFileRead read = opening.file->Read(text.data(), static_cast<std::int64_t>(text.size()));
  if (!read.error.empty()) {
    return {{}, FillMessage(MessageText("Message", "cannot read the iCalendar file %1 (%2)"), {path, read.error})};
  }
  if (read.count > static_cast<std::int64_t>(kMostIcsBytes)) {
    return {{}, FillMessage(MessageText("Message", "the iCalendar file %1 is larger than 8 MiB"), {path})};
  }
  text.resize(static_cast<std::size_t>(read.count));
  return {std::move(text), {}};
}

}  // namespace

IcsDates ReadIcsFiles(std::span<const std::string> paths, int year) {
  IcsDates dates;
  for (const std::string& path : paths) {
    if (path.empty()) continue;
    const IcsText file = ReadIcsText(path);
    if (!file.problem.empty()) {
      dates.problems.push_back(file.problem);
      continue;
    }
    IcsYear read = IcsDaysOfYear(file.text, year);
    // Problems within a file do not discard it: the days that could be read are still added.
    for (const IcsProblem& problem : read.problems) dates.problems.push_back(ProblemText(path, problem));
    dates.days.insert(dates.days.end(), read.days.begin(), read.days.end());
  }
  // Stable, so days on the same date stay in the order of the paths, and IcsLabelsOn gives their
  // labels in that order.
  std::stable_sort(dates.days.begin(), dates.days.end(), [](const IcsDay& a, const IcsDay& b) {
    return std::tie(a.month, a.day) < std::tie(b.month, b.day);
  });
  return dates;
}

std::vector<std::string> IcsLabelsOn(const IcsDates& dates, int month, int day) {
  std::vector<std::string> labels;
  for (const IcsDay& event : dates.days) {
    if (event.month == month && event.day == day) labels.push_back(event.label);
  }
  return labels;
}

}  // namespace hiyomi
