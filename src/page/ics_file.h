#pragma once

#include <span>
#include <string>
#include <vector>

#include "events/ics_year.h"

namespace hiyomi {

// The family's dates of one year from iCalendar files, and what was wrong
// with the files, each problem naming its file and, where it concerns one,
// the line.
struct IcsDates {
  std::vector<IcsDay> days;  // in date order
  std::vector<std::string> problems;
};

// Reads the iCalendar files of the paths that are not empty; a relative
// path is taken from the current directory, and "\" stands for "/". Only a
// regular file is read, so a pipe or a device never makes the page wait;
// one that cannot be read or is larger than kMostIcsBytes gives no days
// and one problem, and the other files are read all the same.
IcsDates ReadIcsFiles(std::span<const std::string> paths, int year);

// The labels of the days that fall on month/day.
std::vector<std::string> IcsLabelsOn(const IcsDates& dates, int month, int day);

}  // namespace hiyomi
