/*
 * Lays out the months on either side of the page's month, then draws them in a separate step.
 * Composing turns each date into a column, row and kind, and needs no painter. Painting works from
 * the page alone, so its small months, font face and background pictures must be in place by then.
 * A month left invisible by composing is skipped when painting.
 */
#include "mini_month.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>

#include "calendar/civil_date.h"
#include "calendar/classify_date.h"
#include "calendar_text.h"
#include "compose.h"
#include "page_fonts.h"

namespace hiyomi {
namespace {

// A small month's lines (title, weekday names, weeks) are this share of a
// column's width high, and its letters this share of a line.
constexpr double kLineShare = 0.75;
constexpr double kLetterShare = 0.8;
constexpr int kSmallestSize = 7;
// Week row 0 starts below these two lines, so a six-week month is eight lines high.
constexpr int kTitleAndNameLines = 2;

const std::array<const char*, 7> kWeekdayNames = {"日", "月", "火", "水", "木", "金", "土"};

MiniMonth ComposeMiniMonth(const LayoutSettings& settings, int year, int month, int left, int top,
                           const AnniversaryList& anniversaries) {
  MiniMonth mini;
  // January of year 1 and December of 9999 have a neighbour outside this range, which stays
  // invisible.
  if (year < 1 || year > 9999) return mini;
  mini.visible = true;
  mini.title = std::to_string(year) + "年" + std::to_string(month) + "月";
  mini.left = left;
  mini.top = top;
  mini.size = settings.mini.size;
  mini.weekStart = settings.day.weekStart == 1 ? 1 : 0;
  const HolidayRules rules = settings.day.currentLaw == 1 ? HolidayRules::Current : HolidayRules::Law2007;
  const CivilDate first = MakeDate(year, month, 1);
  // The added 7 keeps the remainder from going negative: a month starting on Sunday (0) in a
  // Monday-first week gives (0 + 7 - 1) % 7 = 6, the last column.
  const int firstColumn = (first.weekday + 7 - mini.weekStart) % 7;
  for (CivilDate date = first; date.month == month; date = DayAfter(date)) {
    // With first column 6, day 31 has place 36: column 1, row 5.
    const int place = firstColumn + date.day - 1;
    // A red anniversary overrides whatever kind the date would have by the holiday rules.
    const CellKind kind = IsRedAnniversary(date, anniversaries) ? CellKind::SundayOrHoliday
                                                                : KindOfDay(ClassifyDate(date, rules));
    mini.days.push_back({date.day, place % 7, place / 7, kind});
  }
  return mini;
}

QFont MiniFont(const MonthPage& page, double line) {
  QFont font(SubstituteFontFamily(page.fontFace));
  // A size of 70 gives columns of 10, lines of 7.5 and letters of 6 pixels; a pixel size must be
  // above zero.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(line * kLetterShare))));
  return font;
}

void PaintMiniMonth(QPainter& painter, const MonthPage& page, const MiniMonth& mini) {
  const double column = mini.size / 7.0;
  const double line = column * kLineShare;
  painter.setFont(MiniFont(page, line));
  painter.drawText(QRectF(mini.left, mini.top, mini.size, line), Qt::AlignCenter, QString::fromStdString(mini.title));
  for (int c = 0; c < 7; ++c) {
    painter.drawText(QRectF(mini.left + c * column, mini.top + line, column, line), Qt::AlignCenter,
                     QString::fromUtf8(kWeekdayNames[(c + mini.weekStart) % 7]));
  }
  for (const MiniDay& day : mini.days) {
    const QRectF cell(mini.left + day.column * column, mini.top + (kTitleAndNameLines + day.row) * line, column, line);
    // The column serves as the grid index, since the slot depends only on the index's remainder by
    // 7.
    const PictureSlot& slot = page.pictureSlots[BackgroundSlotFor(day.column, day.kind, mini.weekStart)];
    // Drawn before the number, which would otherwise be covered; without a picture the number
    // stands alone.
    if (slot.loaded()) painter.drawImage(cell, slot.picture);
    painter.drawText(cell, Qt::AlignCenter, QString::number(day.day));
  }
}

}  // namespace

std::array<MiniMonth, 2> ComposeMiniMonths(const LayoutSettings& settings, int year, int month,
                                           const AnniversaryList& anniversaries) {
  if (settings.mini.show != 1 || settings.mini.size < kSmallestSize) return {};
  const bool january = month == 1;
  const bool december = month == 12;
  // The earlier month comes first; January 2027 pairs December 2026 with February 2027.
  return {ComposeMiniMonth(settings, january ? year - 1 : year, january ? 12 : month - 1, settings.mini.prevLeft,
                           settings.mini.prevTop, anniversaries),
          ComposeMiniMonth(settings, december ? year + 1 : year, december ? 1 : month + 1, settings.mini.nextLeft,
                           settings.mini.nextTop, anniversaries)};
}

void PaintMiniMonths(QPainter& painter, const MonthPage& page) {
  for (const MiniMonth& mini : page.miniMonths) {
    if (mini.visible) PaintMiniMonth(painter, page, mini);
  }
}

}  // namespace hiyomi
