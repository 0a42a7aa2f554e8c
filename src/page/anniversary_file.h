#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hiyomi {

// One line of an anniversary file: "MM-DD<TAB>label" for every year or
// "YYYY-MM-DD<TAB>label" for one year, and an optional third column "red"
// that paints the day as a holiday.
struct Anniversary {
  int year = 0;  // 0 for every year
  int month = 1;
  int day = 1;
  std::string label;  // UTF-8
  bool red = false;
};

// The anniversaries of a file and what was wrong with it: a bad line is
// skipped and named by its number ("3 行目: ..."); a file that cannot be
// read gives no anniversaries and one problem.
struct AnniversaryList {
  std::vector<Anniversary> entries;
  std::vector<std::string> problems;
};

// Reads the UTF-8 text of an anniversary file. Empty lines and lines
// beginning with "#" are skipped; a byte-order mark and line ends of CR LF
// are accepted.
AnniversaryList ParseAnniversaries(std::string_view text);

// Reads an anniversary file; a relative path is taken from the current
// directory, and "\" stands for "/". Files over 1 MiB are refused.
AnniversaryList ReadAnniversaryFile(const std::string& path);

// The anniversaries that fall on a date.
std::vector<const Anniversary*> AnniversariesOn(const AnniversaryList& list, int year, int month, int day);

}  // namespace hiyomi
