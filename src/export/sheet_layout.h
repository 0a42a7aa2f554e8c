#pragma once

#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

#include "layout/page_format.h"

namespace hiyomi {

// The paper sizes the command line knows by name. B5 is the Japanese
// (JIS) B5 of 182 x 257 mm, the size sold as B5 in Japan.
enum class Paper { A4, A3, B5, Letter };

// "a4", "a3", "b5" or "letter", in any case; nothing for another text.
std::optional<Paper> ParsePaper(std::string_view text);
QPageSize PaperPageSize(Paper paper);

// How the twelve months go onto paper. What is not asked for follows the
// page: a page of a paper's size (see PagePaper) goes on that paper, one a
// sheet; any other page on A4, two a sheet.
struct SheetOptions {
  std::optional<QPageSize> pageSize;  // the paper, in either orientation
  std::optional<int> monthsPerSheet;  // 1 or 2
  bool marks = false;                 // crop marks around each month, one a sheet
};

// The paper a page of that size is printed on by itself: A4, A3, B5 or B4
// (JIS), a Japanese postcard or US Letter whose size (in either
// orientation) the page has within a millimetre; nothing for another page.
std::optional<QPageSize> PagePaper(const PageFormat& page);

// One month page on a sheet; the rectangle in millimetres from the
// sheet's top-left corner, in the month page's proportions.
struct SheetMonth {
  int month = 0;  // 1..12, or 0 for the cover
  QRectF rectMm;
};

struct Sheet {
  std::vector<SheetMonth> months;
  std::optional<QRectF> titleMm;  // where the year's title stands
};

// Crop marks of a plan: where they stand around each month's rectangle.
struct SheetMarks {
  double bleedMm = 0;   // how far pictures reach past the trim; the page's bleed
  double offsetMm = 0;  // the outer line of the double marks, out from the trim
  double lengthMm = 0;  // how far the marks reach beyond that
};

struct SheetPlan {
  QSizeF paperMm;  // as the sheet stands: wider than high for a landscape sheet
  std::vector<Sheet> sheets;
  QString title;  // the year's title, e.g. "2027年"
  // Printed size of one page pixel in inches, the same for every month:
  // a picture has N dpi on paper when composed for N times this scale.
  double pagePixelInches = 0;
  std::optional<SheetMarks> marks;
};

// Places the twelve months of a year with pages of the given format on
// sheets.
//
// A page of a paper's size goes on that paper, one a sheet, filling it.
// With a paper or a count asked for, it is scaled onto that paper: one a
// sheet fills the sheet turned as the page stands; two a sheet stand side
// by side on a sheet turned the other way (portrait pages on a landscape
// sheet), each filling its half.
//
// Any other page goes the way the print page places it: each month centred
// across the (portrait) sheet, the months of a sheet spaced evenly down it,
// with the year's title in the space above the first month of the first
// sheet. Two months a sheet on A4 gives each month its size on screen (455
// x 465 pixels at 96 dpi, 120.4 x 123.0 mm); other papers scale that with
// the paper, and a larger page is made smaller to fit. One month a sheet
// fills the sheet's width less a margin.
//
// With marks, each month has a sheet of its own at its size, with room
// around it for the crop marks; on a paper asked for, that is centred,
// made smaller only where it does not fit.
//
// Nothing for a months-per-sheet other than 1 or 2 (only 1 with marks) or a
// paper too small to hold anything.
std::optional<SheetPlan> PlanSheets(const SheetOptions& options, int year, const PageFormat& page = {});

// The plan with a sheet of its own ahead of the others for the cover (page
// 0), at the size of a month, in the middle of the sheet.
SheetPlan WithCoverSheet(SheetPlan plan);

}  // namespace hiyomi
