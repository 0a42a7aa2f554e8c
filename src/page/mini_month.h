#pragma once

#include <QPainter>

#include <array>

#include "anniversary_file.h"
#include "layout/layout_settings.h"
#include "month_page.h"

namespace hiyomi {

// The months before and after month (1..12) of year as small calendars, as
// Mini.* places them: shown only with Mini.Show on and a size of at least
// seven pixels. Each day takes the kind the page's grid gives it, by the
// same holiday rules (Day.CurrentLaw), anniversaries and week start.
std::array<MiniMonth, 2> ComposeMiniMonths(const LayoutSettings& settings, int year, int month,
                                           const AnniversaryList& anniversaries);

// Draws the page's visible small months: the title over the seven columns,
// the weekday names 日..土 from the week's first day, and each day's number
// over the background picture the grid gives a day of its kind and column,
// fitted to the small cell. Texts are in the page's day-text face.
void PaintMiniMonths(QPainter& painter, const MonthPage& page);

}  // namespace hiyomi
