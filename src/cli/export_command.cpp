/*
 * Exports a year of pages from the command line. Options are settled first, and a bad one ends the
 * command before any page is made; the format is parsed early because the default resolution and
 * the check of --dpi depend on it. The preset is loaded next, and problems in its anniversary and
 * calendar files are reported without stopping the work. ExportYear then does the export, and its
 * result decides the messages, the exit status and what --open shows. Standard output receives
 * just the output folder, while messages and progress go to standard error.
 */
#include "cli/export_command.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDir>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli/command_args.h"
#include "cli/command_text.h"
#include "cli/page_progress.h"
#include "cli/missing_pictures_option.h"
#include "cli/output_stream.h"
#include "cli/preset_option.h"
#include "cli/sheet_options.h"
#include "export/year_export.h"
#include "page/anniversary_file.h"
#include "page/ics_file.h"
#include "page/month_page.h"
#include "platform/argument_bytes.h"
#include "platform/desktop_opener.h"
#include "platform/working_folder.h"

namespace hiyomi {
namespace {

constexpr int kLowestExportDpi = 72;
constexpr int kHighestExportDpi = 1200;

// What --open shows: the print page for image files, the document itself
// for a PDF.
QString FileToOpen(const QString& workDir, const YearExportResult& result, ExportFormat format) {
  // A PDF export that lists no file falls through to the print page. workDir must end in a slash,
  // since the relative path is appended as it is.
  if (format == ExportFormat::Pdf && !result.files.empty()) {
    return ArgumentText(result.files.front());
  }
  return workDir + "Html/print01.html";
}

}  // namespace

int RunExportCommand(const QStringList& arguments, const QString& callerFolder) {
  QCommandLineParser parser;
  const QCommandLineOption yearOption("year", "year of the pages (default: the coming year)",
                                      "YEAR");
  const QCommandLineOption presetOption("preset", "preset file of config/, or a path", "NAME");
  const QCommandLineOption formatOption("format", "bmp (default), png or pdf", "FORMAT", "bmp");
  const QCommandLineOption openOption("open", "open the print page (or the PDF) afterwards");
  const QCommandLineOption paperOption(
      "paper", "PDF paper: a4, a3, b5 or letter (default: the page's own paper, or a4)", "PAPER");
  const QCommandLineOption perSheetOption(
      "per-sheet", "PDF months per sheet: 1 or 2 (default: 1 for a page of a paper's size, else 2)", "N");
  const QCommandLineOption marksOption("marks", "PDF: crop marks around each month, with the bleed and trim boxes");
  const QCommandLineOption dpiOption("dpi", "resolution of PNG pages (default 96) or of a PDF's pictures (default 300), 72 to 1200", "N");
  const QCommandLineOption allowMissingOption(
      "allow-missing-pictures", "where a month's picture cannot be read, show the picture of the month before");
  parser.addOptions({yearOption, presetOption, formatOption, openOption, paperOption, perSheetOption, marksOption,
                     dpiOption, allowMissingOption});
  if (!parser.parse(arguments)) return UsageError(parser.errorText());
  if (!parser.positionalArguments().isEmpty()) {
    return UsageError(CommandText::tr("usage: hiyomi export [--year=YEAR] [--preset=NAME] "
                                      "[--format=bmp|png|pdf] [--dpi=N] [--paper=a4|a3|b5|letter] "
                                      "[--per-sheet=1|2] [--marks] [--open] [--allow-missing-pictures]"));
  }

  // Run in 2025 without --year, the command exports 2026. The default is taken as it stands; the
  // range check applies to a year given by the user.
  const int comingYear = QDate::currentDate().year() + 1;
  const auto year = parser.isSet(yearOption)
                        ? ParseNumberInRange(parser.value(yearOption), kFirstExportYear,
                                             kLastExportYear)
                        : std::optional<int>(comingYear);
  if (!year) {
    return UsageError(CommandText::tr("--year must be a whole number from %1 to %2, not \"%3\"")
                          .arg(kFirstExportYear)
                          .arg(kLastExportYear)
                          .arg(parser.value(yearOption)));
  }
  const auto format = ParseExportFormat(parser.value(formatOption).toStdString());
  if (!format) {
    return UsageError(CommandText::tr("--format must be bmp, png or pdf, not \"%1\"")
                          .arg(parser.value(formatOption)));
  }

  // Without --dpi the format picks the value: kDefaultPdfDpi for a PDF, kPageDpi for bmp and png.
  // A given value must lie in 72 to 1200, so 71 or 1201 ends up empty and is refused below.
  const auto dpi = parser.isSet(dpiOption)
                       ? ParseNumberInRange(parser.value(dpiOption), kLowestExportDpi, kHighestExportDpi)
                       : std::optional<int>(*format == ExportFormat::Pdf ? kDefaultPdfDpi : kPageDpi);
  if (!dpi) {
    return UsageError(CommandText::tr("--dpi must be a whole number from %1 to %2, not \"%3\"")
                          .arg(kLowestExportDpi)
                          .arg(kHighestExportDpi)
                          .arg(parser.value(dpiOption)));
  }
  // Tests whether the option was given, not its value, so even --dpi=96 is refused with bmp. As
  // bmp is the default format, --dpi needs an explicit --format.
  if (*format == ExportFormat::Bmp && parser.isSet(dpiOption)) {
    return UsageError(
        CommandText::tr("--dpi is for PNG pages and PDF pictures; BMP pages are always 96 dpi"));
  }
  const std::optional<SheetOptions> sheets = ParseSheetOptions(parser, paperOption, perSheetOption, marksOption);
  if (!sheets) return 2;

  // The trailing slash matters: "Html" and "Html/print01.html" are appended to this string
  // directly.
  const QString workDir = WorkingFolder() + "/";
  const auto presetName = parser.isSet(presetOption)
                              ? std::optional<QString>(parser.value(presetOption))
                              : std::nullopt;
  const PresetChoice preset = LoadPresetOption(workDir, presetName, callerFolder);
  if (!preset.settings) return UsageError(preset.error);

  // The file is read here for its problems alone; the rest of the result is dropped. An empty path
  // means the preset names no anniversary file.
  if (!preset.settings->day.anniversaries.empty()) {
    for (const std::string& problem : ReadAnniversaryFile(preset.settings->day.anniversaries).problems) {
      PrintMessage(problem.c_str());
    }
  }
  for (const std::string& problem : ReadIcsFiles(preset.settings->day.ics, *year).problems) {
    PrintMessage(problem.c_str());
  }

  // Progress is shown when standard error is a terminal, so a log file or a pipe receives the real
  // messages without a line per page.
  const bool showProgress = isatty(STDERR_FILENO) == 1;
  const MissingPictures missing = MissingPicturesOption(parser, allowMissingOption);
  // The callback's number can also be the cover's, which PageProgressLine words differently from a
  // month.
  const YearExportResult result =
      ExportYear(*preset.settings, ArgumentBytes(workDir), *year, *format, [&](int month) {
        if (showProgress) {
          std::fprintf(stderr, "%s\n",
                       PageProgressLine(*year, month).toLocal8Bit().constData());
        }
      }, *sheets, *dpi, missing);
  // Reported before result.ok is looked at, because with --allow-missing-pictures an export can
  // succeed and still have pictures that could not be read.
  ReportPictureFailures(result.pictureFailures);
  if (!result.ok) {
    PrintMessage(result.error.c_str());
    // Adds the hint about --allow-missing-pictures if that option was absent and pictures failed;
    // after other errors it prints nothing.
    ReportStopForPictures(missing, result.pictureFailures);
    return 1;
  }

  // Written before the opener runs, so a calling script has the folder even when opening fails.
  // cleanPath also removes doubled slashes from the path.
  if (!WriteStandardOutput(ArgumentBytes(QDir::cleanPath(workDir + "Html")) + "\n")) return 1;
  if (parser.isSet(openOption)) {
    const QString file = FileToOpen(workDir, result, *format);
    // A failed opening gives status 1 although the pages are already written.
    if (!DesktopOpener().open(file)) {
      PrintMessage(ArgumentBytes(CommandText::tr("could not open %1").arg(file)).c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace hiyomi
