/*
 * Printing runs through a file: the sheets are planned, drawn as a PDF into a PrintJobFile, and
 * that file is either kept as the printer's output file or handed to the queue. The QPrinter is
 * not painted on; it supplies the resolution, name and job settings, and is given the paper the
 * PDF ended up with. Each stage returns at its first failure. The pictures that could not be read
 * are known once the drawing is done, and travel on into whatever result follows, good or bad.
 */
#include "export/year_printing.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/print_job_file.h"
#include "export/printer_job.h"
#include "export/sheet_layout.h"
#include "layout/message_text.h"

namespace hiyomi {
namespace {

// Pictures go to the printer at the resolution of a photo print.
constexpr int kPrinterPictureDpi = 300;

SheetPrintResult Failed(std::string error, std::vector<std::string> pictureFailures = {}) {
  return {false, std::move(error), std::move(pictureFailures)};
}

// Draws the sheets into the job file as a PDF for printer, and gives the
// printer the paper the sheets have.
SheetPrintResult WriteJob(PrintJobFile& file, QPrinter& printer, const LayoutSettings& settings, int year,
                          const SheetPlan& plan, const SheetProgress& progress, MissingPictures missing) {
  SheetPrintResult drawn;
  QPageLayout paper;
  {
    // The writer lives only in this block, so it is gone before file.finish() runs and cannot
    // write to the device afterwards.
    QPdfWriter writer(&file.device());
    writer.setResolution(printer.resolution());
    writer.setTitle(printer.docName());
    writer.setCreator(QStringLiteral("Hiyomi"));
    drawn = PrintSheets(writer, settings, year, plan, kPrinterPictureDpi, progress, missing);
    // Read after the drawing and before the writer goes, so that it is the layout PrintSheets left
    // behind.
    paper = writer.pageLayout();
  }
  // A failed drawing keeps its own error; finish() is not asked for a second one.
  if (!drawn.ok) return drawn;
  if (std::optional<std::string> problem = file.finish()) return Failed(std::move(*problem), std::move(drawn.pictureFailures));
  if (!printer.setPageLayout(paper)) {
    return Failed(MessageText("Message", "cannot set the paper"), std::move(drawn.pictureFailures));
  }
  return drawn;
}

SheetPrintResult NotTaken(const QPrinter& printer, const std::string& why, std::vector<std::string> pictureFailures) {
  const std::string name = printer.printerName().toStdString();
  return Failed(why.empty() ? FillMessage(MessageText("Message", "the printer %1 did not take the job"), {name})
                            : FillMessage(MessageText("Message", "the printer %1 did not take the job (%2)"), {name, why}),
                std::move(pictureFailures));
}

}  // namespace

SheetPrintResult PrintYearOnPrinter(QPrinter& printer, PrintJobHandOver& handOver, const LayoutSettings& settings,
                                    int year, const SheetOptions& sheets, const SheetProgress& progress,
                                    MissingPictures missing) {
  const std::optional<SheetPlan> plan = PlanSheets(sheets, year, settings.page);
  if (!plan) {
    // Without a chosen number of months the message shows 0.
    return Failed(FillMessage(MessageText("Message", "cannot print on this paper (%1 months on a sheet)"),
                              {std::to_string(sheets.monthsPerSheet.value_or(0))}));
  }
  printer.setFullPage(true);
  // The year comes first: print queues and cups-pdf shorten long names.
  printer.setDocName(QStringLiteral("Hiyomi %1年 カレンダー").arg(year));

  // With an output file the job is written in that file's own folder, so that keepAs() need not
  // cross to another file system. A bare name such as "year.pdf" resolves against the working
  // directory.
  const QString outputFile = printer.outputFileName();
  const QString folder = outputFile.isEmpty() ? QDir::tempPath() : QFileInfo(outputFile).absolutePath();
  PrintJobFile file(QDir::toNativeSeparators(folder).toStdString());
  if (file.openError()) return Failed(*file.openError());
  SheetPrintResult written = WriteJob(file, printer, settings, year, *plan, progress, missing);
  if (!written.ok) return written;

  if (!outputFile.isEmpty()) {
    if (std::optional<std::string> problem = file.keepAs(outputFile.toStdString())) {
      return Failed(std::move(*problem), std::move(written.pictureFailures));
    }
    return written;
  }
  // JobForPrinter reads the printer only now, after WriteJob has set the paper; read earlier, the
  // job would carry the old one.
  const HandOverResult handed = handOver.handOver(file.path(), JobForPrinter(printer));
  if (!handed.ok) return NotTaken(printer, handed.error, std::move(written.pictureFailures));
  return written;
}

}  // namespace hiyomi
