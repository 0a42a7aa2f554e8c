#include "sheet_printer.h"

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include <string>

#include "crop_marks.h"
#include "layout/message_text.h"
#include "layout/page_format_check.h"
#include "page/cover_page.h"
#include "page/month_page.h"
#include "page/page_fonts.h"
#include "page/picture_failures.h"
#include "page/render.h"
#include "year_pages.h"

namespace hiyomi {
namespace {

constexpr double kMmPerInch = 25.4;
// The title's letters as a share of the space above the first month.
constexpr double kTitleShare = 0.45;
// The crop marks' lines, as thin as print shops draw them.
constexpr double kMarkLineMm = 0.1;

QRectF ToDevice(const QRectF& mm, double unitsPerMm) {
  return {mm.x() * unitsPerMm, mm.y() * unitsPerMm, mm.width() * unitsPerMm, mm.height() * unitsPerMm};
}

SheetPrintResult Refused(std::string error) { return {false, std::move(error), {}}; }

void NoteFailures(const MonthPage& page, std::vector<std::string>& failures) {
  const std::string designation = PageDesignation(page.year, page.month) + " ";
  for (const std::string& failure : PictureFailures(page)) failures.push_back(designation + failure);
}

void DrawTitle(QPainter& painter, const QRectF& rect, const QString& title) {
  QFont font(SubstituteFontFamily("ＭＳ Ｐゴシック"));
  font.setPixelSize(std::max(1, static_cast<int>(std::min(rect.height() * kTitleShare, rect.width()))));
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(rect, Qt::AlignCenter, title);
}

// The month page scaled into rect, clipped to it, or with crop marks to
// the bleed around it.
void DrawMonth(QPainter& painter, const QRectF& rect, const MonthPage& page, bool marked) {
  painter.save();
  painter.translate(rect.topLeft());
  painter.scale(rect.width() / page.format.width, rect.height() / page.format.height);
  const double bleed = marked ? page.format.bleedPixels() : 0;
  if (bleed > 0) {
    painter.setClipRect(QRectF(QPointF(0, 0), page.size()).adjusted(-bleed, -bleed, bleed, bleed));
  } else {
    painter.setClipRect(QRect(QPoint(0, 0), page.size()));
  }
  PaintMonthPage(painter, page);
  painter.restore();
}

// The page's orientation as the sheet stands, its size as the paper.
QPageLayout SheetLayout(const QSizeF& paperMm) {
  const bool landscape = paperMm.width() > paperMm.height();
  const QSizeF portrait = landscape ? paperMm.transposed() : paperMm;
  return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

}  // namespace

SheetPrintResult PrintSheets(QPagedPaintDevice& device, const LayoutSettings& settings, int year,
                             const SheetPlan& monthPlan, int dpi, const SheetProgress& progress,
                             MissingPictures missing) {
  const SheetPlan plan = HasCover(settings) ? WithCoverSheet(monthPlan) : monthPlan;
  if (settings.day.col < 1) {
    return Refused(FillMessage(MessageText("Message", "Day.Col (the days of a row) must be 1 or more (given: %1)"),
                               {std::to_string(settings.day.col)}));
  }
  if (std::optional<std::string> problem = PageFormatProblem(settings)) return Refused(std::move(*problem));
  if (!device.setPageLayout(SheetLayout(plan.paperMm))) {
    return Refused(MessageText("Message", "cannot set the paper"));
  }

  // The page is composed for the resolution its pixels have on paper.
  const int composeDpi = std::max(1, static_cast<int>(std::lround(dpi * plan.pagePixelInches * kPageDpi)));
  std::vector<int> months;
  for (const Sheet& sheet : plan.sheets) {
    for (const SheetMonth& month : sheet.months) months.push_back(month.month);
  }
  const MissingPictureRule rule = CompositionRule(missing);
  const bool stopForPictures = missing == MissingPictures::Stop;
  std::vector<std::string> failures;

  QPainter painter;
  if (!painter.begin(&device)) return Refused(MessageText("Message", "cannot start printing"));
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double unitsPerMm = device.logicalDpiX() / kMmPerInch;
  // Each month is drawn as soon as it is composed, and its pictures let go.
  // Under Stop, the months after a missing picture are still composed, to
  // name every missing picture, but no longer drawn; the caller then keeps
  // nothing of what was drawn.
  std::size_t s = 0;
  std::size_t onSheet = 0;
  bool nextSheet = true;
  const bool drewAll = ComposeYearPagesInTurn(settings, year, months, composeDpi, rule, [&](int, const MonthPage& composed) {
    NoteFailures(composed, failures);
    if (stopForPictures && !failures.empty()) return true;
    const Sheet& sheet = plan.sheets[s];
    if (onSheet == 0) {
      if (s > 0 && !device.newPage()) {
        nextSheet = false;
        return false;
      }
      if (sheet.titleMm) DrawTitle(painter, ToDevice(*sheet.titleMm, unitsPerMm), plan.title);
    }
    const SheetMonth& month = sheet.months[onSheet];
    const QRectF rect = ToDevice(month.rectMm, unitsPerMm);
    DrawMonth(painter, rect, composed, plan.marks.has_value());
    if (plan.marks) {
      DrawCropMarks(painter, rect, plan.marks->offsetMm * unitsPerMm, plan.marks->lengthMm * unitsPerMm,
                    kMarkLineMm * unitsPerMm);
    }
    if (++onSheet == sheet.months.size()) {
      onSheet = 0;
      ++s;
    }
    if (progress) progress(month.month);
    return true;
  });
  if (!drewAll && !nextSheet) return Refused(MessageText("Message", "cannot go on to the next sheet"));
  if (stopForPictures && !failures.empty()) return {false, MissingPicturesStop(), std::move(failures)};
  if (!painter.end()) return {false, MessageText("Message", "cannot finish printing"), std::move(failures)};
  return {true, {}, std::move(failures)};
}

}  // namespace hiyomi
