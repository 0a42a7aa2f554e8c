#pragma once

#include <QPageSize>
#include <QRectF>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace hiyomi {

// The paper sizes the command line knows by name. B5 is the Japanese
// (JIS) B5 of 182 x 257 mm, the size sold as B5 in Japan.
enum class Paper { A4, A3, B5, Letter };

// "a4", "a3", "b5" or "letter", in any case; nothing for another text.
std::optional<Paper> ParsePaper(std::string_view text);
QPageSize PaperPageSize(Paper paper);

// How the twelve months go onto paper: the sheet's size (portrait) and
// how many months share one sheet (1 or 2).
struct SheetOptions {
  QPageSize pageSize = QPageSize(QPageSize::A4);
  int monthsPerSheet = 2;
};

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

struct SheetPlan {
  QSizeF paperMm;  // portrait
  std::vector<Sheet> sheets;
  QString title;  // the year's title, e.g. "2027年"
  // Printed size of one page pixel in inches, the same for every month:
  // a picture has N dpi on paper when composed for N times this scale.
  double pagePixelInches = 0;
};

// Places the twelve months of year on sheets the way the print page does:
// each month centred across the sheet, the months of a sheet spaced
// evenly down it, with the year's title in the space above the first
// month of the first sheet. Two months a sheet on A4 gives each month its
// size on screen (455 x 465 pixels at 96 dpi, 120.4 x 123.0 mm); other
// papers scale that with the paper. One month a sheet fills the sheet's
// width less a margin. Nothing for a months-per-sheet other than 1 or 2
// or a paper too small to hold anything.
std::optional<SheetPlan> PlanSheets(const SheetOptions& options, int year);

// The plan with a sheet of its own ahead of the others for the cover (page
// 0), at the size of a month, in the middle of the sheet.
SheetPlan WithCoverSheet(SheetPlan plan);

}  // namespace hiyomi
