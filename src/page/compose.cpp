#include "compose.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "almanac_lines.h"
#include "anniversary_file.h"
#include "calendar/classify_date.h"
#include "calendar_text.h"
#include "day_text.h"
#include "ics_file.h"
#include "layout/page_format_check.h"
#include "mini_month.h"
#include "month_picture.h"
#include "picture_cache.h"
#include "picture_load.h"

namespace hiyomi {
namespace {

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

void PlaceCell(DayCell& cell, const LayoutSettings::Day& day, int position) {
  const std::int64_t col = day.col;
  const std::int64_t along = position % col;
  const std::int64_t across = position / col;
  const std::int64_t column = day.direction != 0 ? across : along;
  const std::int64_t row = day.direction != 0 ? along : across;
  cell.x = ClampToInt(day.left + column * day.width);
  cell.y = ClampToInt(day.top + row * day.height);
  cell.width = day.width;
  cell.height = day.height;
}

void SetAlignment(DayCell& cell, int selector) {
  switch (selector) {
    case 0:
      cell.alignment = TextAlignment::Left;
      break;
    case 1:
      cell.alignment = TextAlignment::Center;
      break;
    case 2:
      cell.alignment = TextAlignment::Right;
      break;
    default:
      break;
  }
}

// The family's dates of the page's year: the anniversary file's and the
// iCalendar files'.
struct FamilyDates {
  const AnniversaryList& anniversaries;
  const IcsDates& events;
};

// The day's notes: those of DayNotes, the labels of the iCalendar files'
// events, then the almanac's lines in their own size, but for one the day
// has already (an anniversary named 節分). The almanac comes last, so that a
// cell short of room leaves it out first.
void SetDayNotes(DayCell& cell, const CivilDate& date, const LayoutSettings::Day& day, HolidayRules rules,
                 const FamilyDates& family) {
  cell.notes = DayNotes(date, day, rules, family.anniversaries);
  for (std::string& label : IcsLabelsOn(family.events, date.month, date.day)) cell.notes.push_back(std::move(label));
  std::vector<std::string> almanac = AlmanacLines(date, day);
  std::erase_if(almanac, [&](const std::string& line) { return std::ranges::count(cell.notes, line) > 0; });
  if (day.almanacSize > 0 && !almanac.empty()) {
    cell.noteSizes.assign(cell.notes.size(), 0);
    cell.noteSizes.insert(cell.noteSizes.end(), almanac.size(), day.almanacSize);
  }
  cell.notes.insert(cell.notes.end(), almanac.begin(), almanac.end());
}

// Places and fills the 42 cells, walking the month's days from day 1.
void LayDayCells(MonthPage& page, const LayoutSettings& settings, int year, int month, int start,
                 const FamilyDates& family) {
  const LayoutSettings::Day& day = settings.day;
  const bool space = day.space == 1;
  const HolidayRules rules = day.currentLaw == 1 ? HolidayRules::Current : HolidayRules::Law2007;

  // Dates of Japan's calendar, whatever the machine's time zone.
  CivilDate date = MakeDate(year, month, 1);
  int dayOfMonth = 1;
  bool inMonth = true;
  bool rowClosed = false;
  for (int h = 0; h < 42; ++h) {
    DayCell& cell = page.cells[h];
    cell.notes.clear();
    cell.noteSizes.clear();
    cell.framed = day.line == 1;
    PlaceCell(cell, day, space ? h : h - start);
    cell.textVisible = true;
    cell.backgroundVisible = true;

    if (h < start) {
      if (space) {
        cell.text.clear();
        cell.kind = CellKind::Blank;
      } else {
        cell.textVisible = false;
        cell.backgroundVisible = false;
        cell.kind = CellKind::Hidden;
      }
    } else if (rowClosed) {
      cell.textVisible = false;
      cell.backgroundVisible = false;
      cell.kind = space ? CellKind::Blank : CellKind::Hidden;
    } else if (!inMonth) {
      cell.text.clear();
      cell.textVisible = false;
      cell.kind = CellKind::Weekday;
    } else {
      cell.text = DayText(day, dayOfMonth, h + page.weekStart);
      SetDayNotes(cell, date, day, rules, family);
      SetAlignment(cell, day.text2);
      cell.kind = IsRedAnniversary(date, family.anniversaries) ? CellKind::SundayOrHoliday
                                                         : KindOfDay(ClassifyDate(date, rules));
      ++dayOfMonth;
    }

    if (h >= start) date = DayAfter(date);
    if (date.month != month) {
      inMonth = false;
      if ((h + 1) % day.col == 0) rowClosed = true;
    }
  }
}

// Where each background picture will be drawn: at the cells that choose it,
// one pixel in from the corner of a framed cell.
LandingOrigins BackgroundOrigins(const MonthPage& page, SlotIndex slot) {
  std::vector<QPoint> origins;
  for (const DayCell& cell : page.cells) {
    if (!cell.backgroundVisible || cell.kind == CellKind::Hidden) continue;
    if (BackgroundSlotFor(cell.index, cell.kind, page.weekStart) != slot) continue;
    const int inset = cell.framed ? 1 : 0;
    origins.emplace_back(ClampToInt(std::int64_t{cell.x} + inset), ClampToInt(std::int64_t{cell.y} + inset));
  }
  return origins;
}

// The rectangle a cell's background picture is fitted into: the cell, or
// the inside of its frame.
QRect BackgroundBox(const DayCell& cell) {
  const int inset = cell.framed ? 1 : 0;
  return BoundedRect(std::int64_t{cell.x} + inset, std::int64_t{cell.y} + inset,
                     std::int64_t{cell.width} - 2 * inset, std::int64_t{cell.height} - 2 * inset);
}

PictureNeed BackgroundNeed(const MonthPage& page, SlotIndex slot, int dpi) {
  const DayCell& any = page.cells.front();
  return PictureNeed{BackgroundOrigins(page, slot), page.backgroundFit, BackgroundBox(any).size(), dpi,
                     PictureCrop{}, page.size()};
}

// Where the month picture or an extra picture stands on a month's page,
// which file it shows and how that is fitted into its box.
struct BoxPlacement {
  std::string path;  // "%M" replaced; empty: the box shows nothing
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  PictureFit fit = PictureFit::OwnSize;
  PictureCrop crop;
};

// An extra picture is fitted only into a box with a size.
BoxPlacement ExtraPlacement(const LayoutSettings::Add& add, int k, int month) {
  const bool sized = add.width[k] > 0 && add.height[k] > 0;
  return {ReplaceMonthMark(add.pict[k], month), add.left[k], add.top[k], add.width[k], add.height[k],
          sized ? BoxFitFromPreset(add.fit[k]) : PictureFit::OwnSize, add.crop[k]};
}

// The month's own picture, fit and crop where it has them.
BoxPlacement MonthPlacement(const LayoutSettings::Month& settings, int month) {
  const int ownFit = settings.fitByMonth[month - 1];
  return {MonthPicturePath(settings, month), settings.left, settings.top, settings.width, settings.height,
          BoxFitFromPreset(ownFit >= 0 ? ownFit : settings.fit), settings.cropByMonth[month - 1]};
}

QRect BoxRect(const BoxPlacement& placement) {
  return BoundedRect(placement.left, placement.top, placement.width, placement.height);
}

PictureNeed NeedFor(const BoxPlacement& placement, int dpi, const PageFormat& format) {
  return PictureNeed{std::vector{QPoint(placement.left, placement.top)}, placement.fit,
                     BoxRect(placement).size(), dpi, placement.crop, QSize(format.width, format.height)};
}

// The boxes of a month's page: the month picture's and the extra pictures'.
struct PagePlacements {
  BoxPlacement month;
  std::array<BoxPlacement, 5> extras;
};

PagePlacements PlacementsFor(const LayoutSettings& settings, int month) {
  PagePlacements placements{MonthPlacement(settings.month, month), {}};
  for (int k = 0; k < 5; ++k) placements.extras[k] = ExtraPlacement(settings.add, k, month);
  return placements;
}

// Loads the slot's picture. One that cannot be loaded leaves the slot empty
// or keeps what it held, as the rule says; a slot without a path is left
// the same way, without a failure.
void LoadSlot(PictureSlot& slot, const std::string& path, const PictureNeed& need, PictureCache& cache,
              MissingPictureRule missing) {
  const PictureLoadResult result = path.empty() ? PictureLoadResult{} : LoadPicture(slot, path, need, &cache);
  if (!result.stored) {
    if (missing == MissingPictureRule::LeaveEmpty) {
      slot = PictureSlot{};
    } else {
      RefitPicture(slot, need);
    }
  }
  slot.requestedPath = path;
  slot.failure = result.error;
}

void LoadPagePictures(MonthPage& page, const LayoutSettings& settings, const PagePlacements& placements, int dpi,
                      PictureCache& cache, MissingPictureRule missing) {
  for (int k = 0; k < 5; ++k) {
    LoadSlot(page.pictureSlots[ExtraSlot1 + k], placements.extras[k].path,
             NeedFor(placements.extras[k], dpi, settings.page), cache, missing);
  }
  LoadSlot(page.pictureSlots[WeekdaySlot], settings.day.pictBlack, BackgroundNeed(page, WeekdaySlot, dpi), cache,
           missing);
  LoadSlot(page.pictureSlots[SaturdaySlot], settings.day.pictRed, BackgroundNeed(page, SaturdaySlot, dpi), cache,
           missing);
  LoadSlot(page.pictureSlots[SundaySlot], settings.day.pictBlue, BackgroundNeed(page, SundaySlot, dpi), cache,
           missing);
  LoadSlot(page.pictureSlots[MonthSlot], placements.month.path, NeedFor(placements.month, dpi, settings.page), cache,
           missing);
}

// Where each cell's background picture is drawn. A picture at its own size
// begins one pixel in from a framed cell's corner.
void FitBackgrounds(MonthPage& page) {
  for (DayCell& cell : page.cells) {
    const PictureSlot& slot = page.pictureSlots[BackgroundSlotFor(cell.index, cell.kind)];
    const bool drawn = cell.backgroundVisible && cell.kind != CellKind::Hidden && slot.loaded();
    if (!drawn) {
      cell.pictureDrawn = QRect();
      cell.pictureSource = QRect();
      continue;
    }
    const FittedPicture fitted = FitPicture(slot.ownSize(), BackgroundBox(cell), page.backgroundFit);
    cell.pictureDrawn = fitted.drawn;
    cell.pictureSource = fitted.source;
  }
}

// Places a box and fits its slot's picture into it. A box that shows
// nothing keeps its last place.
void PlaceBox(PictureBox& box, const PictureSlot& slot, const BoxPlacement& placement) {
  box.visible = !placement.path.empty();
  if (box.visible) {
    box.x = placement.left;
    box.y = placement.top;
    box.width = placement.width;
    box.height = placement.height;
  }
  box.fit = placement.fit;
  box.missing = box.visible && !slot.failure.empty();
  const bool drawn = box.visible && slot.loaded();
  const FittedPicture fitted =
      drawn ? FitPicture(slot.ownSize(), BoundedRect(box.x, box.y, box.width, box.height), placement.fit,
                         placement.crop)
            : FittedPicture{};
  box.drawn = fitted.drawn;
  box.source = fitted.source;
}

void PlaceBoxes(MonthPage& page, const LayoutSettings& settings, const PagePlacements& placements) {
  for (int k = 0; k < 5; ++k) {
    PlaceBox(page.extraBoxes[k], page.pictureSlots[ExtraSlot1 + k], placements.extras[k]);
  }
  PlaceBox(page.monthBox, page.pictureSlots[MonthSlot], placements.month);
  page.labelVisible = settings.day.head != 0;
}

}  // namespace

CellKind KindOfDay(DayCode code) {
  switch (code) {
    case DayCode::Weekday:
      return CellKind::Weekday;
    case DayCode::Saturday:
      return CellKind::Saturday;
    default:
      return CellKind::SundayOrHoliday;
  }
}

PictureNeed ExtraPictureNeed(const LayoutSettings& settings, int k, int dpi) {
  // An extra picture's box is the same in every month; only its path is not.
  return NeedFor(ExtraPlacement(settings.add, k, 1), dpi, settings.page);
}

PictureNeed MonthPictureNeed(const LayoutSettings& settings, int month, int dpi) {
  return NeedFor(MonthPlacement(settings.month, month), dpi, settings.page);
}

std::array<std::string, SlotCount> PagePicturePaths(const LayoutSettings& settings, int month) {
  const PagePlacements placements = PlacementsFor(settings, month);
  std::array<std::string, SlotCount> paths;
  paths[MonthSlot] = placements.month.path;
  for (int k = 0; k < 5; ++k) paths[ExtraSlot1 + k] = placements.extras[k].path;
  paths[WeekdaySlot] = settings.day.pictBlack;
  paths[SaturdaySlot] = settings.day.pictRed;
  paths[SundaySlot] = settings.day.pictBlue;
  return paths;
}

bool ComposeMonthPage(MonthPage& page, const LayoutSettings& settings, int year, int month,
                      PictureCache* cache, int dpi, MissingPictureRule missing) {
  if (settings.day.col < 1 || month < 1 || month > 12 || year < 1 || year > 9999) return false;
  if (PageFormatProblem(settings)) return false;

  for (DayCell& cell : page.cells) cell.kind = CellKind::Blank;
  page.fontFace = settings.day.font;
  page.fontHeight = settings.day.fontSize;
  page.labelText = PageHeading(year, month, settings.day);
  page.labelPixelSize = settings.day.headSize;
  page.labelLeft = settings.day.headLeft;
  page.labelTop = settings.day.headTop;
  page.weekStart = settings.day.weekStart == 1 ? 1 : 0;
  page.year = year;
  page.month = month;
  page.backgroundFit = CellFitFromPreset(settings.day.fit);
  page.dpi = dpi;
  page.format = settings.page;

  AnniversaryList anniversaries;
  if (!settings.day.anniversaries.empty()) anniversaries = ReadAnniversaryFile(settings.day.anniversaries);
  page.notices = anniversaries.problems;
  const IcsDates events = ReadIcsFiles(settings.day.ics, year);
  page.notices.insert(page.notices.end(), events.problems.begin(), events.problems.end());
  page.miniMonths = ComposeMiniMonths(settings, year, month, anniversaries);
  page.cover = false;
  page.coverTitle = PageText{};

  const int start = (WeekdayOfFirstDay(year, month) + 7 - page.weekStart) % 7 % settings.day.col;
  LayDayCells(page, settings, year, month, start, {anniversaries, events});

  PictureCache ownCache;
  PictureCache& pictures = cache != nullptr ? *cache : ownCache;
  pictures.BeginComposition();
  const PagePlacements placements = PlacementsFor(settings, month);
  LoadPagePictures(page, settings, placements, dpi, pictures, missing);
  FitBackgrounds(page);
  PlaceBoxes(page, settings, placements);
  return true;
}

void PlacePagePictures(MonthPage& page, const LayoutSettings& settings) {
  if (page.month < 1 || page.month > 12) return;
  PlaceBoxes(page, settings, PlacementsFor(settings, page.month));
}

}  // namespace hiyomi
