#pragma once

#include <vector>

#include "layout/layout_settings.h"
#include "page/compose.h"
#include "page/month_page.h"

namespace hiyomi {

// The pages of months (in that order; kCoverPage for the cover) of year at
// dpi, the months composed one after the other on one page: a picture that
// cannot be read leaves its slot empty, or keeps the one of the month
// before, as missing says. The months' own pictures are decoded side by
// side on every core first.
std::vector<MonthPage> ComposeYearPages(const LayoutSettings& settings, int year, const std::vector<int>& months,
                                        int dpi, MissingPictureRule missing);

}  // namespace hiyomi
