#pragma once

#include <QPrinter>

#include "export/missing_pictures.h"
#include "export/print_job_hand_over.h"
#include "export/sheet_printer.h"
#include "layout/layout_settings.h"

namespace hiyomi {

// Prints the twelve months of year on printer, placed on sheets as sheets
// and the layout's page say (see PlanSheets), by the same code as the PDF
// export, its pictures at 300 dpi; the printer is set to the plan's paper.
// The job is named after the year.
//
// The job is a PDF file written into the temporary folder (TMPDIR), every
// write checked; only when it is whole is it given to handOver with the
// printer's settings (see JobForPrinter), and it is removed afterwards. A
// file that cannot be written whole (a full disk) is an error, and nothing
// is sent; so is a queue that does not take the whole job. A printer set
// to print into a file gets the PDF there instead, written beside it first
// and renamed over it once whole.
//
// A picture that a month cannot read is named in the result; its place
// stays empty, or the print stops before a job begins, as `missing` says
// (see PrintSheets).
SheetPrintResult PrintYearOnPrinter(QPrinter& printer, PrintJobHandOver& handOver, const LayoutSettings& settings,
                                    int year, const SheetOptions& sheets, const SheetProgress& progress = {},
                                    MissingPictures missing = MissingPictures::LeaveEmpty);

}  // namespace hiyomi
