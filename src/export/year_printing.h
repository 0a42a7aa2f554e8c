#pragma once

#include <QPrinter>

#include "export/missing_pictures.h"
#include "export/sheet_printer.h"
#include "layout/layout_settings.h"

namespace hiyomi {

// Prints the twelve months of year on printer, monthsPerSheet (1 or 2) on
// each sheet of the paper the printer is set to, by the same code as the
// PDF export, its pictures at 300 dpi. The job is named after the year. A printer that reports an
// error once the job is handed over is an error too. A picture that a
// month cannot read is named in the result; its place stays empty, or the
// print stops before a job begins, as `missing` says (see PrintSheets).
SheetPrintResult PrintYearOnPrinter(QPrinter& printer, const LayoutSettings& settings, int year, int monthsPerSheet,
                                    const SheetProgress& progress = {},
                                    MissingPictures missing = MissingPictures::LeaveEmpty);

}  // namespace hiyomi
