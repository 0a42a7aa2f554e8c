/*
 * Prints a whole year from the window, from the questions to the final message. It asks about
 * missing pictures, prepares a printer for the page, lets the user adjust it and then prints with
 * a progress dialog. An empty result covers both a cancel and a failure, but only a failure shows
 * a warning.
 */
#include "gui/printer_printing.h"

#include <QMessageBox>
#include <QPageSize>
#include <QPrinter>
#include <QProgressDialog>
#include <QWidget>

#include <vector>

#include "export/cups_job_hand_over.h"
#include "export/sheet_layout.h"
#include "export/year_printing.h"
#include "platform/application_name.h"

namespace hiyomi {

std::optional<QString> PrintYearFromWindow(QWidget& owner, PrintChooser& chooser,
                                           const MissingPicturesQuestion& question, const LayoutSettings& layout) {
  if (const std::vector<MissingPicture> missing = FindMissingPictures(layout, layout.year);
      !missing.empty() && !question(&owner, missing)) {
    return std::nullopt;
  }
  // A page of a paper's size is offered on its paper, one a sheet.
  const std::optional<QPageSize> ownPaper = PagePaper(layout.page);
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(ownPaper.value_or(QPageSize(QPageSize::A4)));
  // Only a page with a paper of its own and wider than high is turned.
  if (ownPaper && layout.page.width > layout.page.height) printer.setPageOrientation(QPageLayout::Landscape);
  const std::optional<int> monthsPerSheet = chooser.choosePrinting(printer, &owner, ownPaper ? 1 : 2);
  if (!monthsPerSheet) return std::nullopt;
  // Read after the dialog, because the user may have picked another paper there.
  const SheetOptions sheets{printer.pageLayout().pageSize(), *monthsPerSheet, false};

  // The null label leaves out the cancel button; the range 0 to 12 matches the month numbers
  // reported below.
  QProgressDialog progress(QStringLiteral("%1年のカレンダーを印刷しています…").arg(layout.year), QString(), 0,
                           12, &owner);
  progress.setWindowTitle(QString::fromLatin1(kApplicationName));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  CupsJobHandOver cups;
  const SheetPrintResult printed = PrintYearOnPrinter(printer, cups, layout, layout.year, sheets,
                                                      [&progress](int month) { progress.setValue(month); },
                                                      MissingPictures::LeaveEmpty);
  // Closes the progress dialog even when printing stopped before month 12, so it does not stay up
  // behind the warning.
  progress.reset();
  if (!printed.ok) {
    QMessageBox::warning(&owner, QString::fromLatin1(kApplicationName),
                         QStringLiteral("印刷できませんでした。\n%1").arg(QString::fromStdString(printed.error)));
    return std::nullopt;
  }
  return QStringLiteral("%1年のカレンダーを印刷に送りました").arg(layout.year);
}

}  // namespace hiyomi
