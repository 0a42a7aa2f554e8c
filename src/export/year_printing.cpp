#include "export/year_printing.h"

#include <QString>

#include <cups/cups.h>

#include <optional>
#include <string>

#include "export/sheet_layout.h"
#include "layout/message_text.h"

namespace hiyomi {
namespace {

// Pictures go to the printer at the resolution of a photo print.
constexpr int kPrinterPictureDpi = 300;

// Whether the job goes to a CUPS queue rather than into a file.
bool PrintsOnQueue(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
}

// Qt hands the finished job to CUPS as the last step of ending the painter
// and does not look at the answer; CUPS keeps it for the thread. Why the
// queue refused the job, or nothing when it took it.
std::optional<std::string> RefusalOfLastJob() {
  if (cupsLastError() < IPP_STATUS_ERROR_BAD_REQUEST) return std::nullopt;
  const char* why = cupsLastErrorString();
  return std::string(why != nullptr ? why : "");
}

}  // namespace

SheetPrintResult PrintYearOnPrinter(QPrinter& printer, const LayoutSettings& settings, int year,
                                    const SheetOptions& sheets, const SheetProgress& progress,
                                    MissingPictures missing) {
  const std::optional<SheetPlan> plan = PlanSheets(sheets, year, settings.page);
  if (!plan) {
    return {false,
            FillMessage(MessageText("Message", "cannot print on this paper (%1 months on a sheet)"),
                        {std::to_string(sheets.monthsPerSheet.value_or(0))}),
            {}};
  }
  printer.setFullPage(true);
  // The year comes first: print queues and cups-pdf shorten long names.
  printer.setDocName(QStringLiteral("Hiyomi %1年 カレンダー").arg(year));
  const SheetPrintResult printed = PrintSheets(printer, settings, year, *plan, kPrinterPictureDpi, progress, missing);
  if (!printed.ok) return printed;
  const std::optional<std::string> refusal = PrintsOnQueue(printer) ? RefusalOfLastJob() : std::nullopt;
  if (printer.printerState() == QPrinter::Error || refusal) {
    const std::string name = printer.printerName().toStdString();
    return {false,
            refusal && !refusal->empty()
                ? FillMessage(MessageText("Message", "the printer %1 did not take the job (%2)"), {name, *refusal})
                : FillMessage(MessageText("Message", "the printer %1 did not take the job"), {name}),
            printed.pictureFailures};
  }
  return printed;
}

}  // namespace hiyomi
