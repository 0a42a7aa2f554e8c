/*
 * Collects a QPrinter's settings into a PrintJob as an ordered list of option names and values.
 * The printer's own settings go in first and the pairs stored by the print dialog follow them.
 */
#include "printer_job.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <string>

namespace hiyomi {
namespace {

// Where Qt's print dialog keeps the CUPS options it was given (pages,
// pages a sheet, the printer's own settings), as name, value, name, ...
constexpr auto kCupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

const char* Sides(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation) {
  switch (duplex) {
    case QPrinter::DuplexAuto:
      // Turning on the long edge suits an upright sheet, on the short edge one lying on its side.
      return orientation == QPageLayout::Portrait ? "two-sided-long-edge" : "two-sided-short-edge";
    case QPrinter::DuplexLongSide:
      return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
      return "two-sided-short-edge";
    case QPrinter::DuplexNone:
      break;
  }
  return "one-sided";
}

}  // namespace

PrintJob JobForPrinter(const QPrinter& printer) {
  PrintJob job{printer.printerName().toStdString(), printer.docName().toStdString(), {}};
  const QPageLayout layout = printer.pageLayout();
  job.options.emplace_back("media", layout.pageSize().key().toStdString());
  // Three collated copies add copies=3 and Collate=True; a single copy adds neither.
  if (printer.copyCount() > 1) {
    job.options.emplace_back("copies", std::to_string(printer.copyCount()));
    if (printer.collateCopies()) job.options.emplace_back("Collate", "True");
  }
  job.options.emplace_back("sides", Sides(printer.duplex(), layout.orientation()));
  // This option is a bare flag: its name says everything, so its value stays empty.
  if (layout.orientation() == QPageLayout::Landscape) job.options.emplace_back("landscape", "");
  if (printer.colorMode() == QPrinter::GrayScale) job.options.emplace_back("print-color-mode", "monochrome");
  const QStringList dialogOptions = printer.printEngine()->property(kCupsOptionsProperty).toStringList();
  // Steps through name and value pairs; a last name without a value is left out, so five entries
  // give two options. A property that was not set gives an empty list.
  for (qsizetype i = 0; i + 1 < dialogOptions.size(); i += 2) {
    job.options.emplace_back(dialogOptions[i].toStdString(), dialogOptions[i + 1].toStdString());
  }
  return job;
}

}  // namespace hiyomi
