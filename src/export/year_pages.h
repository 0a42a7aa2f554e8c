#pragma once

#include <vector>

#include "layout/layout_settings.h"
#include "page/month_page.h"

namespace hiyomi {

// The pages of months (in that order) of year at dpi, composed and placed
// one after the other on one page, as the screen shows them: a picture
// that cannot be read keeps the one of the month before. The months' own
// pictures are decoded side by side on every core first.
std::vector<MonthPage> ComposeYearPages(const LayoutSettings& settings, int year, const std::vector<int>& months,
                                        int dpi);

}  // namespace hiyomi
