#pragma once

#include <string>
#include <vector>

namespace hiyomi {

// A page image of the print run that is not on the disk as it should be.
struct FailedImage {
  std::string path;
  std::string reason;  // the system's reason, for the user
};

// How a print run ended.
struct RunOutcome {
  std::vector<FailedImage> failedImages;
  // Whether the earlier images are all as they were: always, unless the
  // replacing of the set stopped partway.
  bool earlierImagesKept = true;
  bool printPageOpened = false;

  bool complete() const { return failedImages.empty() && printPageOpened; }
};

}  // namespace hiyomi
