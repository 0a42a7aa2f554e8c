#pragma once

#include <string>
#include <vector>

#include "layout/layout_settings.h"
#include "picture_cache.h"
#include "picture_decode.h"
#include "picture_file.h"
#include "picture_region.h"

namespace hiyomi {

// A picture decoded ahead of the composition that draws it, with what a
// picture cache knows it by.
struct PreparedPicture {
  FileStamp stamp;
  PictureNeed need;
  DecodedPicture picture;
};

// Decodes month's own pictures (the month picture and the extra pictures)
// as ComposeMonthPage at dpi will need them, so that the months of a year
// can be decoded side by side and composed one after the other. A picture
// that cannot be read is left out: the composition meets and reports it.
// The cache spares decoding a picture that several months share.
std::vector<PreparedPicture> PrepareMonthPictures(const LayoutSettings& settings, int month, int dpi,
                                                  PictureCache& cache);

// Hands the prepared pictures to the cache of the composition that follows.
void AdoptPreparedPictures(PictureCache& cache, const std::vector<PreparedPicture>& pictures);

}  // namespace hiyomi
