/*
 * Turns the arguments of the print command into one print run: it checks the options, loads the
 * preset, finds the printer, prints the year and writes the printer's name to standard output.
 * Each stage returns at its first failure, so printing does not start until options, preset and
 * printer are all settled. A missing printer, a failed run and a failed write of the name give
 * exit code 1; a finished run whose printer name was written gives 0.
 */
#include "cli/print_command.h"

#include <QCommandLineParser>
#include <QDate>
#include <QPrinter>
#include <QPrinterInfo>

#include <unistd.h>

#include <cstdio>
#include <optional>

#include "cli/command_args.h"
#include "cli/command_text.h"
#include "cli/page_progress.h"
#include "cli/missing_pictures_option.h"
#include "cli/output_stream.h"
#include "cli/preset_option.h"
#include "cli/sheet_options.h"
#include "export/cups_job_hand_over.h"
#include "export/year_export.h"
#include "export/year_printing.h"
#include "platform/working_folder.h"

namespace hiyomi {
namespace {

// The printer of that name, or the default printer without a name; nothing
// when there is no such printer.
std::optional<QPrinterInfo> FindPrinter(const std::optional<QString>& name) {
  // An unknown name and a missing default both come back from Qt as a null printer info, so one
  // test covers the two cases.
  const QPrinterInfo printer = name ? QPrinterInfo::printerInfo(*name) : QPrinterInfo::defaultPrinter();
  if (printer.isNull()) return std::nullopt;
  return printer;
}

}  // namespace

int RunPrintCommand(const QStringList& arguments, const QString& callerFolder) {
  QCommandLineParser parser;
  const QCommandLineOption printerOption("printer", "printer to print on (default: the default printer)", "NAME");
  const QCommandLineOption yearOption("year", "year of the calendar (default: the coming year)", "YEAR");
  const QCommandLineOption presetOption("preset", "preset file of config/, or a path", "NAME");
  const QCommandLineOption paperOption(
      "paper", "a4, a3, b5 or letter (default: the page's own paper, or a4)", "PAPER");
  const QCommandLineOption perSheetOption(
      "per-sheet", "months per sheet: 1 or 2 (default: 1 for a page of a paper's size, else 2)", "N");
  const QCommandLineOption marksOption("marks", "crop marks around each month");
  const QCommandLineOption allowMissingOption(
      "allow-missing-pictures", "where a month's picture cannot be read, show the picture of the month before");
  parser.addOptions(
      {printerOption, yearOption, presetOption, paperOption, perSheetOption, marksOption, allowMissingOption});
  // parse() hands an error back here, where process() would end the program. Qt skips the first
  // element of arguments as the program's name, so the options must start at the second.
  if (!parser.parse(arguments)) return UsageError(parser.errorText());
  if (!parser.positionalArguments().isEmpty()) {
    return UsageError(CommandText::tr("usage: hiyomi print [--printer=NAME] [--year=YEAR] "
                                      "[--preset=NAME] [--paper=a4|a3|b5|letter] [--per-sheet=1|2] "
                                      "[--marks] [--allow-missing-pictures]"));
  }

  // Without --year the optional is filled from the clock, in 2025 with 2026. An empty result can
  // therefore only come from a rejected --year, whose text the message below quotes.
  const auto year = parser.isSet(yearOption)
                        ? ParseNumberInRange(parser.value(yearOption), kFirstExportYear, kLastExportYear)
                        : std::optional<int>(QDate::currentDate().year() + 1);
  if (!year) {
    return UsageError(CommandText::tr("--year must be a whole number from %1 to %2, not \"%3\"")
                          .arg(kFirstExportYear)
                          .arg(kLastExportYear)
                          .arg(parser.value(yearOption)));
  }
  const std::optional<SheetOptions> sheets = ParseSheetOptions(parser, paperOption, perSheetOption, marksOption);
  // The usage error has already been printed by ParseSheetOptions; only the exit code is left to
  // give.
  if (!sheets) return 2;

  // value() gives an empty string for an option that was not given, so isSet decides whether there
  // is a name at all.
  const auto presetName =
      parser.isSet(presetOption) ? std::optional<QString>(parser.value(presetOption)) : std::nullopt;
  const PresetChoice preset = LoadPresetOption(WorkingFolder() + "/", presetName, callerFolder);
  if (!preset.settings) return UsageError(preset.error);

  const auto printerName =
      parser.isSet(printerOption) ? std::optional<QString>(parser.value(printerOption)) : std::nullopt;
  const std::optional<QPrinterInfo> printerInfo = FindPrinter(printerName);
  if (!printerInfo) {
    const QString problem =
        printerName ? CommandText::tr("there is no printer \"%1\"").arg(*printerName)
                    : CommandText::tr("there is no default printer; name one with --printer=NAME");
    PrintMessage(problem.toLocal8Bit().constData());
    return 1;
  }

  QPrinter printer(*printerInfo, QPrinter::HighResolution);
  // Progress lines are written only when stderr is a terminal, which keeps them out of a file or
  // pipe.
  const bool showProgress = isatty(STDERR_FILENO) == 1;
  const MissingPictures missing = MissingPicturesOption(parser, allowMissingOption);
  CupsJobHandOver cups;
  const SheetPrintResult printed =
      PrintYearOnPrinter(printer, cups, *preset.settings, *year, *sheets, [&](int month) {
        if (showProgress) {
          std::fprintf(stderr, "%s\n",
                       PageProgressLine(*year, month).toLocal8Bit().constData());
        }
      }, missing);
  // Reported before the result is tested, so that failures are told for a finished run as well as
  // for one that stopped.
  ReportPictureFailures(printed.pictureFailures);
  if (!printed.ok) {
    PrintMessage(printed.error.c_str());
    ReportStopForPictures(missing, printed.pictureFailures);
    return 1;
  }
  // Names the printer even when the default was taken. A failed write gives 1 although the
  // printing itself succeeded.
  return WriteStandardOutput(printerInfo->printerName().toLocal8Bit().toStdString() + "\n") ? 0 : 1;
}

}  // namespace hiyomi
