#pragma once

#include <string>
#include <vector>

#include "layout/layout_settings.h"
#include "page/compose.h"

namespace hiyomi {

// What an export or a print does when a month's picture cannot be read.
enum class MissingPictures {
  Stop,        // nothing is written or printed; the result names every such picture
  LeaveEmpty,  // the month goes out with that picture's place empty
  // The month shows the picture the month before showed, as exports and
  // prints long did.
  KeepEarlier,
};

// How the months are composed under the policy.
MissingPictureRule CompositionRule(MissingPictures policy);

// Why an export or a print under MissingPictures::Stop made nothing.
std::string MissingPicturesStop();

// A picture that a month cannot read.
struct MissingPicture {
  int year = 0;
  int month = 0;       // 1..12, or kCoverPage for the cover
  std::string path;    // as the layout names it, "%M" replaced
  std::string reason;  // for the user

  friend bool operator==(const MissingPicture&, const MissingPicture&) = default;
};

// How exports and prints name a page of year: "2027-07" for a month,
// "2027 cover" (in the user's language) for the cover.
std::string PageDesignation(int year, int number);

// "2027-07 photos/07.jpg: reason", as exports and prints name it.
std::string DescribeMissingPicture(const MissingPicture& missing);

// The pictures the pages of year cannot read (the cover's first, then the
// twelve months'), page by page and in each page in the order its
// composition loads them, each with the reason the composition gives (see
// PictureFileProblem). A file that several pages use is checked once; the files are checked side by side
// on every core.
std::vector<MissingPicture> FindMissingPictures(const LayoutSettings& settings, int year);

}  // namespace hiyomi
