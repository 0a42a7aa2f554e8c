#include "missing_pictures.h"

#include <array>
#include <cstdio>
#include <map>
#include <optional>

#include "layout/message_text.h"
#include "made_in_order.h"
#include "page/month_page.h"
#include "page/picture_check.h"

namespace hiyomi {
namespace {

struct NoState {};

}  // namespace

MissingPictureRule CompositionRule(MissingPictures policy) {
  return policy == MissingPictures::KeepEarlier ? MissingPictureRule::KeepEarlier : MissingPictureRule::LeaveEmpty;
}

std::string MissingPicturesStop() {
  return MessageText("Message", "the calendar was not made, because pictures cannot be read");
}

std::string DescribeMissingPicture(const MissingPicture& missing) {
  char month[16];
  std::snprintf(month, sizeof month, "%04d-%02d ", missing.year, missing.month);
  return month + missing.path + ": " + missing.reason;
}

std::vector<MissingPicture> FindMissingPictures(const LayoutSettings& settings, int year) {
  std::array<std::array<std::string, SlotCount>, 12> paths;
  std::map<std::string, std::optional<std::string>> problems;
  for (int month = 1; month <= 12; ++month) {
    paths[month - 1] = PagePicturePaths(settings, month);
    for (const std::string& path : paths[month - 1]) {
      if (!path.empty()) problems.emplace(path, std::nullopt);
    }
  }

  std::vector<std::map<std::string, std::optional<std::string>>::iterator> files;
  for (auto file = problems.begin(); file != problems.end(); ++file) files.push_back(file);
  MakeInOrder<NoState, std::optional<std::string>>(
      static_cast<int>(files.size()), [&](NoState&, int i) { return PictureFileProblem(files[i]->first); },
      [&](int i, std::optional<std::string>& problem) {
        files[i]->second = std::move(problem);
        return true;
      });

  std::vector<MissingPicture> missing;
  for (int month = 1; month <= 12; ++month) {
    for (const SlotIndex slot : kSlotLoadOrder) {
      const std::string& path = paths[month - 1][slot];
      if (path.empty()) continue;
      if (const std::optional<std::string>& problem = problems.at(path)) {
        missing.push_back({year, month, path, *problem});
      }
    }
  }
  return missing;
}

}  // namespace hiyomi
