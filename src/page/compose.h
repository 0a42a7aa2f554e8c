#pragma once

#include <string>

#include "layout/layout_settings.h"
#include "month_page.h"

namespace hiyomi {

// Lays month (1..12) of year out on the page: cells, kinds, texts, label,
// font, and the nine picture slots. settings.day.text2 holds the alignment
// selector's index. A Day.Col below 1 leaves the page as it was.
void ComposeMonthPage(MonthPage& page, const LayoutSettings& settings, int year, int month);

// Places the month picture, the extra pictures and the label, and decides
// which of them are visible, from the path texts alone.
void PlacePagePictures(MonthPage& page, const LayoutSettings& settings);

// Reads a picture file into the slot. 1 when a picture was stored, 0 when
// the slot was left as it was.
int LoadPictureFile(PictureSlot& slot, const std::string& path);

}  // namespace hiyomi
