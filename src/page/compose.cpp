#include "compose.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "anniversary_file.h"
#include "calendar/classify_date.h"
#include "calendar_text.h"
#include "day_text.h"
#include "picture_cache.h"
#include "picture_load.h"

namespace hiyomi {
namespace {

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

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

// Places and fills the 42 cells, walking the month's days from day 1.
void LayDayCells(MonthPage& page, const LayoutSettings& settings, int year, int month, int start,
                 const AnniversaryList& anniversaries) {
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
      cell.notes = DayNotes(date, day, rules, anniversaries);
      SetAlignment(cell, day.text2);
      cell.kind = IsRedAnniversary(date, anniversaries) ? CellKind::SundayOrHoliday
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

void LoadSlot(PictureSlot& slot, const std::string& path, const LandingOrigins& origins,
              PictureCache& cache) {
  slot.requestedPath = path;
  if (LoadPictureFile(slot, path, origins, &cache) == 0) RefitPicture(slot, origins);
}

void LoadPagePictures(MonthPage& page, const LayoutSettings& settings, int month, PictureCache& cache) {
  for (int k = 0; k < 5; ++k) {
    LoadSlot(page.pictureSlots[ExtraSlot1 + k], ReplaceMonthMark(settings.add.pict[k], month),
             std::vector{QPoint(settings.add.left[k], settings.add.top[k])}, cache);
  }
  LoadSlot(page.pictureSlots[WeekdaySlot], settings.day.pictBlack, BackgroundOrigins(page, WeekdaySlot), cache);
  LoadSlot(page.pictureSlots[SaturdaySlot], settings.day.pictRed, BackgroundOrigins(page, SaturdaySlot), cache);
  LoadSlot(page.pictureSlots[SundaySlot], settings.day.pictBlue, BackgroundOrigins(page, SundaySlot), cache);
  LoadSlot(page.pictureSlots[MonthSlot], ReplaceMonthMark(settings.month.pict, month),
           std::vector{QPoint(settings.month.left, settings.month.top)}, cache);
}

}  // namespace

bool ComposeMonthPage(MonthPage& page, const LayoutSettings& settings, int year, int month,
                      PictureCache* cache) {
  if (settings.day.col < 1 || month < 1 || month > 12 || year < 1 || year > 9999) return false;

  for (DayCell& cell : page.cells) cell.kind = CellKind::Blank;
  page.fontFace = settings.day.font;
  page.fontHeight = settings.day.fontSize;
  page.labelText = HeadingText(year, month, settings.day.headEra == 1);
  page.labelPixelSize = settings.day.headSize;
  page.labelLeft = settings.day.headLeft;
  page.labelTop = settings.day.headTop;
  page.weekStart = settings.day.weekStart == 1 ? 1 : 0;
  page.year = year;
  page.month = month;

  AnniversaryList anniversaries;
  if (!settings.day.anniversaries.empty()) anniversaries = ReadAnniversaryFile(settings.day.anniversaries);
  page.notices = anniversaries.problems;

  const int start = (WeekdayOfFirstDay(year, month) + 7 - page.weekStart) % 7 % settings.day.col;
  LayDayCells(page, settings, year, month, start, anniversaries);

  PictureCache ownCache;
  PictureCache& pictures = cache != nullptr ? *cache : ownCache;
  pictures.BeginComposition();
  LoadPagePictures(page, settings, month, pictures);
  return true;
}

void PlacePagePictures(MonthPage& page, const LayoutSettings& settings) {
  for (int k = 0; k < 5; ++k) {
    PictureBox& box = page.extraBoxes[k];
    box.visible = !settings.add.pict[k].empty();
    if (box.visible) {
      box.x = settings.add.left[k];
      box.y = settings.add.top[k];
    }
  }
  PictureBox& month = page.monthBox;
  month.visible = !settings.month.pict.empty();
  if (month.visible) {
    month.x = settings.month.left;
    month.y = settings.month.top;
    month.width = settings.month.width;
    month.height = settings.month.height;
  }
  page.labelVisible = settings.day.head != 0;
}

}  // namespace hiyomi
