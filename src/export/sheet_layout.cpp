#include "sheet_layout.h"

#include <QPointF>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace hiyomi {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPagePixelsPerInch = 96;
constexpr double kA4WidthMm = 210;
constexpr double kA4HeightMm = 297;
// The margin around a month that has a sheet to itself.
constexpr double kSingleMonthMarginMm = 15;
// The least room above, between and below two months on a sheet.
constexpr double kLeastGapMm = 5;
// How far a page's size may differ from a paper's and still be that paper.
constexpr double kPaperToleranceMm = 1;
// Crop marks: the outer line stands this far from the trim without a
// bleed; the marks reach this much further, and a margin beyond them
// keeps them off the sheet's edge.
constexpr double kMarkOffsetMm = 3;
constexpr double kMarkLengthMm = 10;
constexpr double kMarkMarginMm = 2;

QSizeF Portrait(const QSizeF& size) {
  return {std::min(size.width(), size.height()), std::max(size.width(), size.height())};
}

QSizeF Landscape(const QSizeF& size) { return Portrait(size).transposed(); }

// The paper turned as `like` stands.
QSizeF TurnedAs(const QSizeF& paper, const QSizeF& like) {
  return like.width() > like.height() ? Landscape(paper) : Portrait(paper);
}

// The page printed at 96 page pixels to the inch.
QSizeF PageMm(const PageFormat& page) {
  return {page.width / kPagePixelsPerInch * kMmPerInch, page.height / kPagePixelsPerInch * kMmPerInch};
}

// The largest scale at which `size` fits into `room`.
double FitScale(const QSizeF& size, const QSizeF& room) {
  return std::min(room.width() / size.width(), room.height() / size.height());
}

QRectF Centred(const QSizeF& size, const QRectF& room) {
  return QRectF(room.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// How much larger than on screen a month is printed on a portrait sheet
// in the print page's placement.
double MonthScale(const QSizeF& paper, const QSizeF& month, int monthsPerSheet) {
  if (monthsPerSheet == 2) {
    const double asOnA4 = std::min(paper.width() / kA4WidthMm, paper.height() / kA4HeightMm);
    const QSizeF room(paper.width() - 2 * kSingleMonthMarginMm, (paper.height() - 3 * kLeastGapMm) / 2);
    return std::min(asOnA4, FitScale(month, room));
  }
  return FitScale(month, QSizeF(paper.width() - 2 * kSingleMonthMarginMm, paper.height() - 2 * kSingleMonthMarginMm));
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

// The print page's placement: months down a portrait sheet, the title above.
std::optional<SheetPlan> PlanAsPrintPage(const QSizeF& asked, int monthsPerSheet, const PageFormat& page) {
  const QSizeF paper = Portrait(asked);
  const QSizeF screen = PageMm(page);
  const double scale = MonthScale(paper, screen, monthsPerSheet);
  if (!(scale > 0)) return std::nullopt;
  SheetPlan plan;
  plan.paperMm = paper;
  plan.pagePixelInches = scale / kPagePixelsPerInch;
  for (int first = 1; first <= 12; first += monthsPerSheet) {
    plan.sheets.push_back(PlaceSheet(paper, screen * scale, first, monthsPerSheet));
  }
  const QRectF firstMonth = plan.sheets.front().months.front().rectMm;
  plan.sheets.front().titleMm = QRectF(firstMonth.left(), 0, firstMonth.width(), firstMonth.top());
  return plan;
}

// Pages of a paper's size, scaled onto the paper: one filling a sheet
// turned as it stands, or two side by side filling the halves of a sheet
// turned the other way.
std::optional<SheetPlan> PlanPaperPages(const QSizeF& asked, int monthsPerSheet, const PageFormat& page) {
  const QSizeF pageMm = PageMm(page);
  const QSizeF paper = monthsPerSheet == 1 ? TurnedAs(asked, pageMm) : TurnedAs(asked, pageMm.transposed());
  const bool sideBySide = paper.width() > paper.height();
  const QSizeF part = sideBySide ? QSizeF(paper.width() / monthsPerSheet, paper.height())
                                 : QSizeF(paper.width(), paper.height() / monthsPerSheet);
  const double scale = FitScale(pageMm, part);
  if (!(scale > 0)) return std::nullopt;
  SheetPlan plan;
  plan.paperMm = paper;
  plan.pagePixelInches = scale / kPagePixelsPerInch;
  for (int first = 1; first <= 12; first += monthsPerSheet) {
    Sheet sheet;
    for (int i = 0; i < monthsPerSheet; ++i) {
      const QPointF corner = sideBySide ? QPointF(part.width() * i, 0) : QPointF(0, part.height() * i);
      sheet.months.push_back({first + i, Centred(pageMm * scale, QRectF(corner, part))});
    }
    plan.sheets.push_back(sheet);
  }
  return plan;
}

// Each month on a sheet of its own at its printed size, with the crop
// marks around it: a sheet just large enough, or the paper asked for.
std::optional<SheetPlan> PlanMarkedPages(const std::optional<QPageSize>& asked, const PageFormat& page) {
  const std::optional<QPageSize> own = PagePaper(page);
  const QSizeF trim = own ? TurnedAs(own->size(QPageSize::Millimeter), PageMm(page)) : PageMm(page);
  SheetMarks marks{static_cast<double>(page.bleed), page.bleed > 0 ? page.bleed : kMarkOffsetMm, kMarkLengthMm};
  const double margin = marks.offsetMm + marks.lengthMm + kMarkMarginMm;
  const QSizeF marked = trim + QSizeF(2 * margin, 2 * margin);
  const QSizeF paper = asked ? TurnedAs(asked->size(QPageSize::Millimeter), marked) : marked;
  const double scale = std::min(1.0, FitScale(marked, paper));
  if (!(scale > 0)) return std::nullopt;
  marks = {marks.bleedMm * scale, marks.offsetMm * scale, marks.lengthMm * scale};
  SheetPlan plan;
  plan.paperMm = paper;
  plan.pagePixelInches = trim.width() * scale / kMmPerInch / page.width;
  plan.marks = marks;
  const QRectF rect = Centred(trim * scale, QRectF(QPointF(), paper));
  for (int month = 1; month <= 12; ++month) plan.sheets.push_back(Sheet{{{month, rect}}, std::nullopt});
  return plan;
}

// A page of a paper's size on that paper, one a sheet, filling it.
SheetPlan PlanOwnPaper(const QPageSize& paper, const PageFormat& page) {
  const QSizeF sheet = TurnedAs(paper.size(QPageSize::Millimeter), PageMm(page));
  SheetPlan plan;
  plan.paperMm = sheet;
  plan.pagePixelInches = sheet.width() / kMmPerInch / page.width;
  for (int month = 1; month <= 12; ++month) {
    plan.sheets.push_back(Sheet{{{month, QRectF(QPointF(), sheet)}}, std::nullopt});
  }
  return plan;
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

std::optional<QPageSize> PagePaper(const PageFormat& page) {
  const QSizeF size = Portrait(PageMm(page));
  for (const QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A3, QPageSize::JisB5, QPageSize::JisB4,
                                         QPageSize::Postcard, QPageSize::Letter}) {
    const QSizeF paper = QPageSize(id).size(QPageSize::Millimeter);
    if (std::abs(paper.width() - size.width()) <= kPaperToleranceMm &&
        std::abs(paper.height() - size.height()) <= kPaperToleranceMm) {
      return QPageSize(id);
    }
  }
  return std::nullopt;
}

std::optional<SheetPlan> PlanSheets(const SheetOptions& options, int year, const PageFormat& page) {
  if (options.pageSize && !options.pageSize->isValid()) return std::nullopt;
  if (page.width <= 0 || page.height <= 0) return std::nullopt;
  const std::optional<QPageSize> own = PagePaper(page);
  const int monthsPerSheet = options.monthsPerSheet.value_or(own || options.marks ? 1 : 2);
  if (monthsPerSheet != 1 && monthsPerSheet != (options.marks ? 1 : 2)) return std::nullopt;

  std::optional<SheetPlan> plan;
  if (options.marks) {
    plan = PlanMarkedPages(options.pageSize, page);
  } else if (own && !options.pageSize && !options.monthsPerSheet) {
    plan = PlanOwnPaper(*own, page);
  } else if (own) {
    plan = PlanPaperPages(options.pageSize.value_or(*own).size(QPageSize::Millimeter), monthsPerSheet, page);
  } else {
    plan = PlanAsPrintPage(options.pageSize.value_or(QPageSize(QPageSize::A4)).size(QPageSize::Millimeter),
                           monthsPerSheet, page);
  }
  if (plan) plan->title = QStringLiteral("%1年").arg(year);
  return plan;
}

SheetPlan WithCoverSheet(SheetPlan plan) {
  const QSizeF month = plan.sheets.front().months.front().rectMm.size();
  const QPointF corner((plan.paperMm.width() - month.width()) / 2, (plan.paperMm.height() - month.height()) / 2);
  plan.sheets.insert(plan.sheets.begin(), Sheet{{SheetMonth{0, QRectF(corner, month)}}, std::nullopt});
  return plan;
}

}  // namespace hiyomi
