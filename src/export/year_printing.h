#pragma once

#include <QPrinter>

#include "export/missing_pictures.h"
#include "export/sheet_printer.h"
#include "layout/layout_settings.h"

namespace hiyomi {

// Prints the twelve months of year on printer, placed on sheets as sheets
// and the layout's page say (see PlanSheets), by the same code as the PDF
// export, its pictures at 300 dpi; the printer is set to the plan's paper. The job is named after the year. A printer that reports an
// error once the job is handed over is an error too. A picture that a
// month cannot read is named in the result; its place stays empty, or the
// print stops before a job begins, as `missing` says (see PrintSheets).
SheetPrintResult PrintYearOnPrinter(QPrinter& printer, const LayoutSettings& settings, int year,
                                    const SheetOptions& sheets, const SheetProgress& progress = {},
                                    MissingPictures missing = MissingPictures::LeaveEmpty);

}  // namespace hiyomi
