/*
 * Prints one year's calendar on a printer. The sheets are planned from the page size first, so a
 * page that cannot hold the months leaves the printer's settings untouched; failures come back as
 * a result with ok false and a message.
 */
#include "app/year_printing.h"

#include <QString>

#include <optional>
#include <string>

#include "export/sheet_layout.h"

namespace hiyomi {

SheetPrintResult PrintYearOnPrinter(QPrinter& printer, const LayoutSettings& settings, int year, int monthsPerSheet,
                                    const SheetProgress& progress) {
  const std::optional<SheetPlan> plan = PlanSheets({printer.pageLayout().pageSize(), monthsPerSheet}, year);
  if (!plan) {
    return {false, "この用紙には印刷できません（1 枚に " + std::to_string(monthsPerSheet) + " か月）"};
  }
  // Puts the drawing origin at the paper's corner instead of the printable area's, matching a plan
  // made from the whole page size.
  printer.setFullPage(true);
  printer.setDocName(QStringLiteral("Hiyomi カレンダー %1年").arg(year));
  const SheetPrintResult printed = PrintSheets(printer, settings, year, *plan, progress);
  if (!printed.ok) return printed;
  // An ok result is not final: a printer left in its error state still turns it into a failure.
  if (printer.printerState() == QPrinter::Error) {
    return {false, "プリンタ " + printer.printerName().toStdString() + " が印刷を受け付けませんでした"};
  }
  return printed;
}

}  // namespace hiyomi
