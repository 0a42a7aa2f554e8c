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

#include "layout/message_text.h"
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

// The month page scaled into rect, clipped to it.
void DrawMonth(QPainter& painter, const QRectF& rect, const MonthPage& page) {
  painter.save();
  painter.translate(rect.topLeft());
  painter.scale(rect.width() / kPageWidth, rect.height() / kPageHeight);
  painter.setClipRect(QRect(0, 0, kPageWidth, kPageHeight));
  PaintMonthPage(painter, page);
  painter.restore();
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
  const QPageSize paper(plan.paperMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
  if (!device.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF()))) {
    return Refused(MessageText("Message", "cannot set the paper"));
  }

  // The page is composed for the resolution its pixels have on paper.
  const int composeDpi = std::max(1, static_cast<int>(std::lround(dpi * plan.pagePixelInches * kPageDpi)));
  std::vector<int> months;
  for (const Sheet& sheet : plan.sheets) {
    for (const SheetMonth& month : sheet.months) months.push_back(month.month);
  }
  const std::vector<MonthPage> pages = ComposeYearPages(settings, year, months, composeDpi, CompositionRule(missing));
  std::vector<std::string> failures;
  for (const MonthPage& composed : pages) NoteFailures(composed, failures);
  if (missing == MissingPictures::Stop && !failures.empty()) return {false, MissingPicturesStop(), std::move(failures)};

  QPainter painter;
  if (!painter.begin(&device)) return Refused(MessageText("Message", "cannot start printing"));
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double unitsPerMm = device.logicalDpiX() / kMmPerInch;
  auto page = pages.begin();
  for (std::size_t s = 0; s < plan.sheets.size(); ++s) {
    const Sheet& sheet = plan.sheets[s];
    if (s > 0 && !device.newPage()) return Refused(MessageText("Message", "cannot go on to the next sheet"));
    if (sheet.titleMm) DrawTitle(painter, ToDevice(*sheet.titleMm, unitsPerMm), plan.title);
    for (const SheetMonth& month : sheet.months) {
      DrawMonth(painter, ToDevice(month.rectMm, unitsPerMm), *page);
      ++page;
      if (progress) progress(month.month);
    }
  }
  if (!painter.end()) return {false, MessageText("Message", "cannot finish printing"), std::move(failures)};
  return {true, {}, std::move(failures)};
}

}  // namespace hiyomi
