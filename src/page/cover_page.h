#pragma once

#include <QPainter>

#include <array>
#include <string>
#include <vector>

#include "compose.h"
#include "layout/layout_settings.h"
#include "month_page.h"
#include "picture_cache.h"
#include "picture_prepare.h"

namespace hiyomi {

// The number of the cover among a year's pages, which count the months
// 1..12 after it.
constexpr int kCoverPage = 0;

// Whether the layout has a cover: a cover picture is named.
bool HasCover(const LayoutSettings& settings);

// The pages of a year in their order: the cover when there is one, then
// the months 1..12.
std::vector<int> CalendarPages(const LayoutSettings& settings);

// The title of year's cover: Cover.Title with each "%Y" as the year.
std::string CoverTitleText(const std::string& title, int year);

// The layout the cover is composed with: a page whose month picture is the
// cover's (its path as it stands, its box, fit and crop), with no other
// picture, heading, small month or anniversary.
LayoutSettings CoverLayout(const LayoutSettings& settings);

// Lays the cover of year out on the page: its picture as the month picture
// is composed (decoded for dpi, a picture that cannot be read handled as
// `missing` says, its slot's `failure` saying why), no day cell, and the
// title. False, leaving the page as it was, where ComposeMonthPage refuses.
bool ComposeCoverPage(MonthPage& page, const LayoutSettings& settings, int year, PictureCache* cache = nullptr,
                      int dpi = kPageDpi, MissingPictureRule missing = MissingPictureRule::LeaveEmpty);

// Lays page `number` of the year out: the cover for kCoverPage, else that
// month.
bool ComposeCalendarPage(MonthPage& page, const LayoutSettings& settings, int year, int number,
                         PictureCache* cache = nullptr, int dpi = kPageDpi,
                         MissingPictureRule missing = MissingPictureRule::LeaveEmpty);

// The picture file of each slot that page `number` loads, as
// PagePicturePaths gives them for a month.
std::array<std::string, SlotCount> CalendarPagePicturePaths(const LayoutSettings& settings, int number);

// The pictures of page `number` decoded ahead of its composition, as
// PrepareMonthPictures does for a month.
std::vector<PreparedPicture> PrepareCalendarPagePictures(const LayoutSettings& settings, int number, int dpi,
                                                         PictureCache& cache);

// Draws the cover's title when the page has one.
void PaintCoverTitle(QPainter& painter, const MonthPage& page);

}  // namespace hiyomi
