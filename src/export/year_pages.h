#pragma once

#include <functional>
#include <vector>

#include "layout/layout_settings.h"
#include "page/compose.h"
#include "page/month_page.h"

namespace hiyomi {

// Takes the page of months[index] as soon as it is composed; false stops
// the composing.
using TakeComposedPage = std::function<bool(int index, const MonthPage& page)>;

// Composes the pages of months (in that order; kCoverPage for the cover) of
// year at dpi one after the other on one page, and hands each to take: a
// picture that cannot be read leaves its slot empty, or keeps the one of
// the month before, as missing says. While one page is composed and taken,
// the next page's own pictures are decoded on a worker; a page's pictures
// are let go once the page after it is composed, so that no more than two
// pages' pictures are held at a time, however many months and however
// large their pictures. False when take stopped it.
bool ComposeYearPagesInTurn(const LayoutSettings& settings, int year, const std::vector<int>& months, int dpi,
                            MissingPictureRule missing, const TakeComposedPage& take);

// The pages of months composed as above, all of them kept.
std::vector<MonthPage> ComposeYearPages(const LayoutSettings& settings, int year, const std::vector<int>& months,
                                        int dpi, MissingPictureRule missing);

}  // namespace hiyomi
