#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "export/replace_journal.h"
#include "test_files.h"

namespace hiyomi::testing {

// The bytes of page `number` of the earlier set ('o') or of the new set
// that a killed run was putting in its place ('n').
inline std::vector<std::uint8_t> PageBytes(char set, int number) {
  return {'B', 'M', static_cast<std::uint8_t>(set), static_cast<std::uint8_t>(number)};
}

inline std::string PageName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "Image%02d.bmp", number);
  return name;
}

// Leaves in html what a run that was killed among its renames leaves: an
// earlier set of twelve pages and a cover, the new set of twelve pages
// without a cover written under temporary names, the journal of the
// changes, and the first `renamesDone` renames made.
inline void LeaveKilledReplace(const std::filesystem::path& html, int renamesDone) {
  std::vector<SetChange> changes;
  for (int number = 0; number <= 12; ++number) WriteBytes(html / PageName(number), PageBytes('o', number));
  for (int month = 1; month <= 12; ++month) {
    const std::string temporary = ".hiyomi-" + std::to_string(500 + month) + ".tmp";
    WriteBytes(html / temporary, PageBytes('n', month));
    changes.push_back({temporary, PageName(month)});
  }
  changes.push_back({{}, PageName(0)});
  WriteReplaceJournal(html.string(), changes);
  for (int i = 0; i < renamesDone; ++i) {
    std::filesystem::rename(html / changes[i].temporaryName, html / changes[i].targetName);
  }
}

// Whether html holds the whole new set of LeaveKilledReplace and nothing
// else but the names `besides` (sorted, and before the pages' names).
inline bool HoldsTheNewSetAlone(const std::filesystem::path& html, std::vector<std::string> besides = {}) {
  for (int month = 1; month <= 12; ++month) {
    if (ReadBytes(html / PageName(month)) != PageBytes('n', month)) return false;
    besides.push_back(PageName(month));
  }
  return FolderEntries(html) == besides;
}

}  // namespace hiyomi::testing
