#pragma once

#include <array>
#include <string>

#include "calendar/holidays.h"
#include "layout/layout_settings.h"
#include "month_page.h"
#include "picture_region.h"

namespace hiyomi {

class PictureCache;

// What a composition does with a picture slot whose file cannot be read.
enum class MissingPictureRule {
  LeaveEmpty,   // the slot holds no picture: its box or cells show none
  // The slot keeps the picture it held, so a page composed month after
  // month shows the picture of an earlier month, as pages long did.
  KeepEarlier,
};

// The kind of a day cell of that class: weekday, Saturday, or Sunday and
// holidays.
CellKind KindOfDay(DayCode code);

// Lays month (1..12) of year out on the page: cells, kinds, texts, label,
// font, the nine picture slots, and the boxes of the month picture and the
// extra pictures with where and which part of each picture is drawn, by
// the box's fit and crop. settings.day.text2 holds the alignment
// selector's index. The page takes the layout's size and bleed. A Day.Col
// below 1, a page size or bleed outside its range (see PageFormatProblem),
// a month outside 1..12 or a year outside 1..9999 leaves the page as it was
// and gives false.
// Pictures are decoded only for the part that can land where the settings
// place them. With a cache, a picture file that has not changed since an
// earlier composition with that cache is not decoded again.
// Pictures are decoded for output at dpi (page pixels are 96 to the inch):
// a fitted picture no larger than it will be drawn at that resolution.
// A picture that cannot be loaded is handled as `missing` says; the slot's
// `failure` then says why, and its box is marked missing.
bool ComposeMonthPage(MonthPage& page, const LayoutSettings& settings, int year, int month,
                      PictureCache* cache = nullptr, int dpi = kPageDpi,
                      MissingPictureRule missing = MissingPictureRule::LeaveEmpty);

// The picture file of each slot (by SlotIndex) that ComposeMonthPage loads
// for month (1..12): "%M" replaced where the layout allows it, empty for a
// slot that shows nothing.
std::array<std::string, SlotCount> PagePicturePaths(const LayoutSettings& settings, int month);

// How ComposeMonthPage at dpi decodes extra picture k (0..4) and the
// picture of month (1..12), for decoding them ahead of it.
PictureNeed ExtraPictureNeed(const LayoutSettings& settings, int k, int dpi);
PictureNeed MonthPictureNeed(const LayoutSettings& settings, int month, int dpi);

// Places the month picture, the extra pictures and the label of the
// page's month again, as ComposeMonthPage placed them with these settings.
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
