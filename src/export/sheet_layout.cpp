#include "sheet_layout.h"

#include <QSizeF>

#include <algorithm>
#include <cctype>
#include <string>

#include "page/month_page.h"

namespace hiyomi {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPagePixelsPerInch = 96;
constexpr double kA4WidthMm = 210;
constexpr double kA4HeightMm = 297;
// The margin around a month that has a sheet to itself.
constexpr double kSingleMonthMarginMm = 15;

// The month page's size on screen, printed at 96 dpi.
QSizeF ScreenSizeMm() {
  return {kPageWidth / kPagePixelsPerInch * kMmPerInch, kPageHeight / kPagePixelsPerInch * kMmPerInch};
}

// How much larger than on screen a month is printed.
double MonthScale(const QSizeF& paper, int monthsPerSheet) {
  const QSizeF screen = ScreenSizeMm();
  if (monthsPerSheet == 2) return std::min(paper.width() / kA4WidthMm, paper.height() / kA4HeightMm);
  return std::min((paper.width() - 2 * kSingleMonthMarginMm) / screen.width(),
                  (paper.height() - 2 * kSingleMonthMarginMm) / screen.height());
}

Sheet PlaceSheet(const QSizeF& paper, const QSizeF& month, int firstMonth, int monthsPerSheet) {
  const double gap = (paper.height() - monthsPerSheet * month.height()) / (monthsPerSheet + 1);
  const double left = (paper.width() - month.width()) / 2;
  Sheet sheet;
  for (int i = 0; i < monthsPerSheet; ++i) {
    const double top = gap * (i + 1) + month.height() * i;
    sheet.months.push_back({firstMonth + i, QRectF(QPointF(left, top), month)});
  }
  return sheet;
}

}  // namespace

std::optional<Paper> ParsePaper(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "a4") return Paper::A4;
  if (lower == "a3") return Paper::A3;
  if (lower == "b5") return Paper::B5;
  if (lower == "letter") return Paper::Letter;
  return std::nullopt;
}

QPageSize PaperPageSize(Paper paper) {
  switch (paper) {
    case Paper::A3:
      return QPageSize(QPageSize::A3);
    case Paper::B5:
      return QPageSize(QPageSize::JisB5);
    case Paper::Letter:
      return QPageSize(QPageSize::Letter);
    case Paper::A4:
      break;
  }
  return QPageSize(QPageSize::A4);
}

std::optional<SheetPlan> PlanSheets(const SheetOptions& options, int year) {
  if (options.monthsPerSheet != 1 && options.monthsPerSheet != 2) return std::nullopt;
  if (!options.pageSize.isValid()) return std::nullopt;
  const QSizeF size = options.pageSize.size(QPageSize::Millimeter);
  const QSizeF paper(std::min(size.width(), size.height()), std::max(size.width(), size.height()));
  const double scale = MonthScale(paper, options.monthsPerSheet);
  if (!(scale > 0)) return std::nullopt;

  SheetPlan plan;
  plan.paperMm = paper;
  plan.title = QStringLiteral("%1年").arg(year);
  plan.pagePixelInches = scale / kPagePixelsPerInch;
  const QSizeF month = ScreenSizeMm() * scale;
  for (int first = 1; first <= 12; first += options.monthsPerSheet) {
    plan.sheets.push_back(PlaceSheet(paper, month, first, options.monthsPerSheet));
  }
  const QRectF firstMonth = plan.sheets.front().months.front().rectMm;
  plan.sheets.front().titleMm = QRectF(firstMonth.left(), 0, firstMonth.width(), firstMonth.top());
  return plan;
}

SheetPlan WithCoverSheet(SheetPlan plan) {
  const QSizeF month = plan.sheets.front().months.front().rectMm.size();
  const QPointF corner((plan.paperMm.width() - month.width()) / 2, (plan.paperMm.height() - month.height()) / 2);
  plan.sheets.insert(plan.sheets.begin(), Sheet{{SheetMonth{0, QRectF(corner, month)}}, std::nullopt});
  return plan;
}

}  // namespace hiyomi
