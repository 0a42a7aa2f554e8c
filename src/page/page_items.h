#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

#include "layout/layout_settings.h"
#include "month_page.h"

namespace hiyomi {

// A part of the page that can be moved as one: the month picture, one of
// the five extra pictures, or the grid of day cells.
struct PageItem {
  enum Kind { MonthPicture, ExtraPicture, DayGrid };
  Kind kind = MonthPicture;
  int extra = 0;  // 0..4 for an extra picture

  friend bool operator==(const PageItem&, const PageItem&) = default;
};

// The page pixels the item covers as composed; empty when it shows
// nothing. A picture covers its own size (the month picture its box when
// no picture was loaded); the grid covers every cell that shows something.
QRect PageItemRect(const MonthPage& page, const PageItem& item);

// The item under a page point: the day grid, then the month picture, then
// the extra pictures from the fifth to the first, as they lie on the page;
// nothing on the cover.
std::optional<PageItem> PageItemAt(const MonthPage& page, QPoint point);

// Moves the item's position fields by delta page pixels.
void MovePageItem(LayoutSettings& settings, const PageItem& item, QPoint delta);

}  // namespace hiyomi
