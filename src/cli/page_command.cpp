/*
 * Composes one month and delivers it as JSON, as an image file or as both. The month, the image
 * name and the resolution are checked before the preset is loaded, and the preset's page format
 * before the page is composed. The one MonthPage then feeds both outputs, so they describe the
 * same page. Unreadable pictures and notices are reported on standard error without stopping the
 * command. Standard output goes through OutputStream, whose Finish settles the exit status on the
 * paths that reach it.
 */
#include "cli/page_command.h"

#include <QCommandLineParser>
#include <QImage>
#include <QRegularExpression>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/command_args.h"
#include "cli/command_text.h"
#include "cli/output_stream.h"
#include "cli/preset_option.h"
#include "export/bitmap_file.h"
#include "export/dib_packer.h"
#include "export/output_file.h"
#include "export/png_encode.h"
#include "layout/page_format_check.h"
#include "page/compose.h"
#include "page/month_page.h"
#include "page/page_json.h"
#include "page/picture_failures.h"
#include "page/render.h"
#include "platform/argument_bytes.h"
#include "platform/working_folder.h"

namespace hiyomi {
namespace {

constexpr int kLowestDpi = 72;
constexpr int kHighestDpi = 1200;

// Shared by both writers for an encoder that returns nothing, so that this case reaches the caller
// in the same form as a failed file write.
FileWriteResult NotEnoughMemory(const QString& file) {
  return {false, ArgumentBytes(CommandText::tr("cannot write %1: not enough memory for the page").arg(file))};
}

FileWriteResult WritePng(const QImage& image, const QString& file) {
  const std::optional<QByteArray> png = EncodePng(image);
  if (!png) return NotEnoughMemory(file);
  // bytes is built on the buffer of png, not on a copy made here, so png must stay alive and
  // unchanged until ReplaceOutputFile returns.
  const ByteView bytes{reinterpret_cast<const std::uint8_t*>(png->constData()), static_cast<std::size_t>(png->size())};
  return ReplaceOutputFile(ArgumentBytes(file), {bytes});
}

FileWriteResult WriteBmp(const QImage& image, const QString& file) {
  const std::optional<PackedDib> dib = PackDib(image);
  if (!dib) return NotEnoughMemory(file);
  return StoreBitmapFile(ArgumentBytes(file), *dib);
}

// file is text in the form of argument_bytes.h: the file written has the
// very name given on the command line.
FileWriteResult WritePageImage(const QImage& image, const QString& file) {
  // Names that do not end in .png are written as BMP. RunPageCommand has already refused endings
  // other than .png and .bmp, in either case of letters, so "PAGE.PNG" goes to WritePng.
  if (file.endsWith(".png", Qt::CaseInsensitive)) return WritePng(image, file);
  return WriteBmp(image, file);
}

}  // namespace

int RunPageCommand(const QStringList& arguments, const QString& callerFolder) {
  QCommandLineParser parser;
  parser.addPositionalArgument("YYYY-MM", "the month to compose");
  const QCommandLineOption presetOption("preset", "preset file of config/, or a path", "NAME");
  const QCommandLineOption jsonOption("json", "print the page model as JSON");
  const QCommandLineOption imageOption("image", "write the page to FILE (.png or .bmp)", "FILE");
  const QCommandLineOption dpiOption("dpi", "resolution of the image, 72 to 1200 (default 96)", "N", "96");
  parser.addOptions({presetOption, jsonOption, imageOption, dpiOption});
  if (!parser.parse(arguments)) return UsageError(parser.errorText());

  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) {
    return UsageError(
        CommandText::tr("usage: hiyomi page YYYY-MM [--preset=NAME] [--json] [--image=FILE] [--dpi=N]"));
  }
  // Four digits are required for the year and one or two for the month: "2024-2" and "2024-02"
  // both mean February 2024, while "2024-13" matches here and is refused by the range check.
  const auto match = QRegularExpression("^(\\d{4})-(\\d{1,2})$").match(positional.front());
  const auto year = match.hasMatch() ? ParseNumberInRange(match.captured(1), 1900, 9999)
                                     : std::nullopt;
  const auto month = match.hasMatch() ? ParseNumberInRange(match.captured(2), 1, 12)
                                      : std::nullopt;
  if (!year || !month) {
    return UsageError(CommandText::tr("the month must be YYYY-MM with a year from 1900 to 9999 "
                                      "and a month from 1 to 12, not \"%1\"")
                          .arg(positional.front()));
  }

  // Resolved against the caller's folder, while the messages below quote the value as the user
  // typed it.
  const QString image = CallerPath(callerFolder, parser.value(imageOption));
  if (parser.isSet(imageOption) && !image.endsWith(".png", Qt::CaseInsensitive) &&
      !image.endsWith(".bmp", Qt::CaseInsensitive)) {
    return UsageError(CommandText::tr("--image must end in .png or .bmp, not \"%1\"")
                          .arg(parser.value(imageOption)));
  }

  // The option defaults to "96", so a missing --dpi takes the same path as a given one.
  const auto dpi = ParseNumberInRange(parser.value(dpiOption), kLowestDpi, kHighestDpi);
  if (!dpi) {
    return UsageError(CommandText::tr("--dpi must be a whole number from %1 to %2, not \"%3\"")
                          .arg(kLowestDpi)
                          .arg(kHighestDpi)
                          .arg(parser.value(dpiOption)));
  }
  // Compares the value, not whether the option was given: --dpi=96 is accepted with a .bmp file
  // and --dpi=300 is refused.
  if (*dpi != kPageDpi && image.endsWith(".bmp", Qt::CaseInsensitive)) {
    return UsageError(CommandText::tr("a .bmp page is always 96 dpi; write a .png for another --dpi"));
  }

  const auto presetName = parser.isSet(presetOption)
                              ? std::optional<QString>(parser.value(presetOption))
                              : std::nullopt;
  const PresetChoice preset = LoadPresetOption(WorkingFolder() + "/", presetName, callerFolder);
  if (!preset.settings) return UsageError(preset.error);

  // Checked before composing. A preset that loads but has an unusable page format gives status 1,
  // not the usage error of a preset that cannot be loaded.
  if (const std::optional<std::string> problem = PageFormatProblem(*preset.settings)) {
    std::fprintf(stderr, "hiyomi: %s\n", problem->c_str());
    return 1;
  }
  MonthPage page;
  // The resolution goes to the composing step as well as to RenderMonthPage below; the two must
  // get the same value.
  if (!ComposeMonthPage(page, *preset.settings, *year, *month, nullptr, *dpi)) {
    PrintMessage(CommandText::tr("the layout has %1 cells per row (Day.Col); it needs at least 1")
                     .arg(preset.settings->day.col)
                     .toLocal8Bit()
                     .constData());
    return 1;
  }
  // A picture that cannot be read is reported and the page is still delivered; this command has no
  // option to stop for it.
  ReportPictureFailures(PictureFailures(page));
  for (const std::string& notice : page.notices) PrintMessage(notice.c_str());

  OutputStream out(stdout);
  // JSON is the default output: it is printed when neither option is given, left out for --image
  // alone, and printed beside the image when both are given.
  if (parser.isSet(jsonOption) || !parser.isSet(imageOption)) {
    const QByteArray json = MonthPageJsonText(page);
    out.Write(std::string_view(json.constData(), static_cast<std::size_t>(json.size())));
  }
  if (parser.isSet(imageOption)) {
    // The JSON has already been handed to the stream by now, so a failed image does not suppress
    // it.
    const FileWriteResult written = WritePageImage(RenderMonthPage(page, *dpi), image);
    if (!written.ok) {
      PrintMessage(written.error.c_str());
      // Finish is called on this path too, so that the JSON is flushed and a failure of standard
      // output is also reported; the status is 1 either way.
      return out.Finish(1);
    }
  }
  // Status 0 holds only if the flush succeeds; otherwise Finish gives 1.
  return out.Finish(0);
}

}  // namespace hiyomi
