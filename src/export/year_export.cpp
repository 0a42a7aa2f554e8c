#include "year_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bitmap_file.h"
#include "dib_packer.h"
#include "output_file.h"
#include "page/compose.h"
#include "page/month_page.h"
#include "page/picture_cache.h"
#include "page/picture_failures.h"
#include "page/render.h"
#include "print_image.h"
#include "sheet_printer.h"

namespace hiyomi {

namespace {

// The PDF's drawing unit: positions finer than the printer's dot.
constexpr int kPdfUnitsPerInch = 1200;
// Qt maps PNG quality 80 to the fastest zlib level: a sixth larger files
// than the default, written in a third of the time.
constexpr int kPngQuality = 80;

YearExportResult Failure(std::string error, std::vector<std::string> written = {}) {
  return {false, std::move(error), std::move(written), {}};
}

// Notes the pictures the month's composition could not load.
void NoteFailures(const MonthPage& page, std::vector<std::string>& failures) {
  char month[16];
  std::snprintf(month, sizeof month, "%04d-%02d ", page.year, page.month);
  for (const std::string& failure : PictureFailures(page)) failures.push_back(month + failure);
}

std::string HtmlFolder(const std::string& workDir) {
  return workDir.empty() ? std::string("Html") : (std::filesystem::path(workDir) / "Html").string();
}

std::string InFolder(const std::string& folder, const char* format, int number) {
  char name[64];
  std::snprintf(name, sizeof name, format, number);
  return folder + "/" + name;
}

// Why the request cannot be carried out, or nothing when it can.
std::optional<std::string> CheckRequest(const LayoutSettings& settings, const std::string& html, int year) {
  if (year < kFirstExportYear || year > kLastExportYear) {
    return "年は " + std::to_string(kFirstExportYear) + " から " + std::to_string(kLastExportYear) +
           " までの整数で指定してください（指定: " + std::to_string(year) + "）";
  }
  if (settings.day.col < 1) {
    return "Day.Col（1 行の日数）は 1 以上にしてください（指定: " + std::to_string(settings.day.col) + "）";
  }
  std::error_code error;
  if (!std::filesystem::is_directory(html, error)) return "Html フォルダがありません: " + html;
  return std::nullopt;
}

// Composes a month on the page. The cache keeps the pictures that do not
// change from month to month (the day backgrounds, a picture without "%M")
// decoded once for the year.
void LayOut(MonthPage& page, PictureCache& cache, const LayoutSettings& settings, int year, int month,
            int dpi = kPageDpi) {
  ComposeMonthPage(page, settings, year, month, &cache, dpi);
  PlacePagePictures(page, settings);
}

// A canvas for pages at dpi, which it records.
QImage PageCanvas(int dpi) {
  QImage canvas(PageSizeAt(dpi), QImage::Format_RGB32);
  const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
  canvas.setDotsPerMeterX(dotsPerMetre);
  canvas.setDotsPerMeterY(dotsPerMetre);
  return canvas;
}

// Draws the page onto canvas, which keeps its pixels' storage from month to
// month: the same image that RenderMonthPage makes.
void RenderInto(QImage& canvas, const MonthPage& page, int dpi) {
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  if (dpi != kPageDpi) {
    const double scale = static_cast<double>(dpi) / kPageDpi;
    painter.scale(scale, scale);
  }
  PaintMonthPage(painter, page);
}

ByteView View(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

// Writes the page image as a BMP or PNG file; encoded keeps the file's
// bytes from month to month.
FileWriteResult WriteImageFile(const std::string& name, const QImage& image, ExportFormat format, PackedDib& dib,
                               QByteArray& encoded) {
  if (format == ExportFormat::Bmp) {
    PackDibInto(image, dib);
    return StoreBitmapFile(name, dib);
  }
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(kPngQuality);
  if (!writer.write(image)) return {false, "PNG に変換できません: " + name};
  return ReplaceOutputFile(name, {View(encoded)});
}

// Renders every month and writes it as its own image file; beside each BMP,
// the print page's image of the month at print resolution.
YearExportResult ExportImages(const LayoutSettings& settings, const std::string& html, int year, ExportFormat format,
                              const ExportProgress& progress, int dpi) {
  const char* nameFormat = format == ExportFormat::Bmp ? "Image%02d.bmp" : "Image%02d.png";
  MonthPage page;
  PictureCache cache;
  QImage canvas = PageCanvas(dpi);
  PackedDib dib;
  QByteArray encoded;
  PrintImageMaker printImages;
  std::vector<std::string> written;
  std::vector<std::string> failures;
  for (int month = 1; month <= 12; ++month) {
    LayOut(page, cache, settings, year, month, dpi);
    NoteFailures(page, failures);
    RenderInto(canvas, page, dpi);
    const std::string name = InFolder(html, nameFormat, month);
    const FileWriteResult result = WriteImageFile(name, canvas, format, dib, encoded);
    if (!result.ok) return Failure(result.error, std::move(written));
    written.push_back(name);
    if (format == ExportFormat::Bmp) {
      const std::string printName = html + "/" + PrintImageName(month);
      const FileWriteResult printed = printImages.Write(printName, settings, year, month);
      if (!printed.ok) return Failure(printed.error, std::move(written));
      written.push_back(printName);
    }
    if (progress) progress(month);
  }
  return {true, {}, std::move(written), std::move(failures)};
}

// The months on sheets of paper as sheets places them, in one PDF file.
YearExportResult ExportPdf(const LayoutSettings& settings, const std::string& html, int year,
                           const SheetOptions& sheets, int dpi, const ExportProgress& progress) {
  const std::string name = InFolder(html, "calendar-%04d.pdf", year);
  const std::optional<SheetPlan> plan = PlanSheets(sheets, year);
  if (!plan) return Failure("1 枚に置く月の数は 1 か 2 にしてください（指定: " + std::to_string(sheets.monthsPerSheet) + "）");
  QByteArray bytes;
  SheetPrintResult printed;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfUnitsPerInch);
    writer.setTitle(QString::fromUtf8("カレンダー %1年").arg(year));
    writer.setCreator(QStringLiteral("Hiyomi"));
    printed = PrintSheets(writer, settings, year, *plan, dpi, progress);
    if (!printed.ok) return Failure("PDF を作成できません: " + name + "（" + printed.error + "）");
  }

  const FileWriteResult written = ReplaceOutputFile(name, {View(bytes)});
  if (!written.ok) return Failure(written.error);
  return {true, {}, {name}, std::move(printed.pictureFailures)};
}

}  // namespace

std::optional<ExportFormat> ParseExportFormat(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "bmp") return ExportFormat::Bmp;
  if (lower == "png") return ExportFormat::Png;
  if (lower == "pdf") return ExportFormat::Pdf;
  return std::nullopt;
}

YearExportResult ExportYear(const LayoutSettings& settings, const std::string& workDir, int year,
                            ExportFormat format, const ExportProgress& progress, const SheetOptions& sheets,
                            std::optional<int> dpi) {
  const std::string html = HtmlFolder(workDir);
  if (std::optional<std::string> refusal = CheckRequest(settings, html, year)) return Failure(std::move(*refusal));
  if (format == ExportFormat::Pdf) return ExportPdf(settings, html, year, sheets, dpi.value_or(kDefaultPdfDpi), progress);
  return ExportImages(settings, html, year, format, progress,
                      format == ExportFormat::Bmp ? kPageDpi : dpi.value_or(kPageDpi));
}

}  // namespace hiyomi
