#pragma once

#include <string>

#include "layout/layout_settings.h"
#include "month_page.h"
#include "picture_region.h"

namespace hiyomi {

class PictureCache;

// Lays month (1..12) of year out on the page: cells, kinds, texts, label,
// font, and the nine picture slots. settings.day.text2 holds the alignment
// selector's index. A Day.Col below 1, a month outside 1..12 or a year
// outside 1..9999 leaves the page as it was and gives false.
// Pictures are decoded only for the part that can land where the settings
// place them (PlacePagePictures must be given the same settings). With a
// cache, a picture file that has not changed since an earlier composition
// with that cache is not decoded again.
// Pictures are decoded for output at dpi (page pixels are 96 to the inch):
// a fitted picture no larger than it will be drawn at that resolution.
// A picture that cannot be loaded keeps the slot's earlier picture; the
// slot's `failure` then says why.
bool ComposeMonthPage(MonthPage& page, const LayoutSettings& settings, int year, int month,
                      PictureCache* cache = nullptr, int dpi = kPageDpi);

// How ComposeMonthPage at dpi decodes extra picture k (0..4) and the month
// picture, for decoding them ahead of it.
PictureNeed ExtraPictureNeed(const LayoutSettings& settings, int k, int dpi);
PictureNeed MonthPictureNeed(const LayoutSettings& settings, int dpi);

// Places the month picture, the extra pictures and the label, and decides
// which of them are visible, from the path texts alone. Each box records
// where its picture is drawn and which part of it, by the box's fit.
void PlacePagePictures(MonthPage& page, const LayoutSettings& settings);

// Reads a picture file into the slot. 1 when a picture was stored, 0 when
// the slot was left as it was. A relative path is taken from the current
// directory; `\` stands for `/`. With origins (the page points the
// picture's top-left pixel will be drawn at), a picture larger than what can
// land there is decoded only for that part.
int LoadPictureFile(PictureSlot& slot, const std::string& path,
                    const LandingOrigins& landingOrigins = std::nullopt, PictureCache* cache = nullptr);

// Whether a load stored a picture, and why not.
struct PictureLoadResult {
  bool stored = false;
  std::string error;  // for the user; empty when stored
};

// Reads a picture file into the slot for the way it will be drawn (see
// DecodePictureFor). A failed load leaves the slot as it was.
PictureLoadResult LoadPicture(PictureSlot& slot, const std::string& path, const PictureNeed& need,
                              PictureCache* cache = nullptr);

}  // namespace hiyomi
