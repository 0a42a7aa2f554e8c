/*
 * Finds the pictures a year's pages cannot read and words them for the user. FindMissingPictures
 * works in three passes: it gathers each page's paths into a map of distinct files, checks those
 * files in parallel through MakeInOrder, then walks the pages again to report every use of a bad
 * file. The text helpers share PageDesignation, so pages are named alike everywhere.
 */
#include "missing_pictures.h"

#include <array>
#include <cstdio>
#include <map>
#include <optional>

#include "layout/message_text.h"
#include "made_in_order.h"
#include "page/cover_page.h"
#include "page/month_page.h"
#include "page/picture_check.h"

namespace hiyomi {
namespace {

// MakeInOrder builds one State per thread; checking a file needs none.
struct NoState {};

}  // namespace

MissingPictureRule CompositionRule(MissingPictures policy) {
  // Stop also gives LeaveEmpty here; the rule alone does not stop a run.
  return policy == MissingPictures::KeepEarlier ? MissingPictureRule::KeepEarlier : MissingPictureRule::LeaveEmpty;
}

std::string MissingPicturesStop() {
  return MessageText("Message", "the calendar was not made, because pictures cannot be read");
}

std::string PageDesignation(int year, int number) {
  if (number == kCoverPage) return FillMessage(MessageText("Message", "%1 cover"), {std::to_string(year)});
  char month[16];
  std::snprintf(month, sizeof month, "%04d-%02d", year, number);
  return month;
}

std::string DescribeMissingPicture(const MissingPicture& missing) {
  return PageDesignation(missing.year, missing.month) + " " + missing.path + ": " + missing.reason;
}

std::vector<MissingPicture> FindMissingPictures(const LayoutSettings& settings, int year) {
  const std::vector<int> pages = CalendarPages(settings);
  std::vector<std::array<std::string, SlotCount>> paths;
  // Keyed by path, so a file used by twelve months is checked once; an empty value means no
  // problem was found.
  std::map<std::string, std::optional<std::string>> problems;
  for (const int page : pages) {
    paths.push_back(CalendarPagePicturePaths(settings, page));
    for (const std::string& path : paths.back()) {
      if (!path.empty()) problems.emplace(path, std::nullopt);
    }
  }

  // Iterators give the map's entries an index for MakeInOrder. They stay valid because nothing is
  // inserted after this point.
  std::vector<std::map<std::string, std::optional<std::string>>::iterator> files;
  for (auto file = problems.begin(); file != problems.end(); ++file) files.push_back(file);
  MakeInOrder<NoState, std::optional<std::string>>(
      static_cast<int>(files.size()), [&](NoState&, int i) { return PictureFileProblem(files[i]->first); },
      [&](int i, std::optional<std::string>& problem) {
        // Runs on the calling thread and changes only the entry's value, while the workers read
        // only keys, so the map needs no lock.
        files[i]->second = std::move(problem);
        return true;
      });

  std::vector<MissingPicture> missing;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    for (const SlotIndex slot : kSlotLoadOrder) {
      const std::string& path = paths[i][slot];
      if (path.empty()) continue;
      // at cannot throw, since the first pass entered every path that is not empty.
      if (const std::optional<std::string>& problem = problems.at(path)) {
        missing.push_back({year, pages[i], path, *problem});
      }
    }
  }
  return missing;
}

}  // namespace hiyomi
