#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/layout_settings.h"
#include "missing_pictures.h"
#include "sheet_layout.h"

namespace hiyomi {

enum class ExportFormat {
  Bmp,  // Html/Image01.bmp .. Image12.bmp, and Image01-print.png .. at 300 dpi
  Png,  // Html/Image01.png .. Image12.png
  Pdf,  // Html/calendar-YYYY.pdf, the months on sheets of paper
};

// "bmp", "png" or "pdf", in any case; nothing for another text.
std::optional<ExportFormat> ParseExportFormat(std::string_view text);

constexpr int kFirstExportYear = 1900;
constexpr int kLastExportYear = 9999;

struct YearExportResult {
  bool ok = false;
  std::string error;               // what went wrong, for the user; empty when ok
  std::vector<std::string> files;  // the files written, in page order (a BMP before its print image)
  // Pictures a month could not load, as "YYYY-MM PATH: reason"; the month
  // then went out as the export's MissingPictures says.
  std::vector<std::string> pictureFailures;
};

// Called once a page (a month 1..12, or kCoverPage) is laid out and ready.
using ExportProgress = std::function<void(int month)>;

// Lays out the twelve months of year with settings, after the cover when
// the layout has one, and writes them under workDir/Html in format (the
// cover as Image00, or as the PDF's first page); without a cover, the
// cover's files of an earlier export are removed. All without a window
// and without waiting. A picture that a page cannot read is named in the result; its place stays empty,
// or the export stops before anything is written, as `missing` says.
// Picture paths are taken as the composition takes them: relative ones against the process's
// current directory. Nothing is written for a year outside 1900..9999, fewer
// than one cell per row, a missing Html folder or an Html folder that
// another run is writing into (the export holds Html's lock throughout).
// Before anything else, the export completes the set of an earlier export
// that was killed while it replaced its files, and removes that export's
// temporary files. The image files are all written under temporary names
// first and then renamed over the earlier ones together, so a month that
// cannot be written leaves the earlier set whole; the error names the file,
// and the files list what was replaced (nothing, unless a rename itself
// fails part-way). A PDF places the months on sheets
// of paper as sheets says, its pictures embedded at dpi on paper (300
// without one) or at their own resolution where that is lower. PNG pages are
// drawn at dpi (96 without one; page pixels are 96 to the inch) and record
// it; BMP pages are always 96 dpi.
YearExportResult ExportYear(const LayoutSettings& settings, const std::string& workDir, int year,
                            ExportFormat format, const ExportProgress& progress = {},
                            const SheetOptions& sheets = {}, std::optional<int> dpi = std::nullopt,
                            MissingPictures missing = MissingPictures::LeaveEmpty);

// The resolution of a PDF's pictures when none is asked for.
constexpr int kDefaultPdfDpi = 300;

}  // namespace hiyomi
