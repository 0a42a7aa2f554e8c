#include "year_export.h"

#include <QByteArray>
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
#include "made_in_order.h"
#include "output_file.h"
#include "output_set.h"
#include "pdf_output_intent.h"
#include "pdf_page_boxes.h"
#include "pdf_unicode_maps.h"
#include "png_encode.h"
#include "layout/message_text.h"
#include "layout/page_format_check.h"
#include "page/cover_page.h"
#include "page/month_page.h"
#include "page/picture_failures.h"
#include "page/render.h"
#include "platform/picture_memory.h"
#include "print_image.h"
#include "sheet_printer.h"
#include "streamed_output_file.h"
#include "year_pages.h"

namespace hiyomi {

namespace {

// The PDF's drawing unit: positions finer than the printer's dot.
constexpr int kPdfUnitsPerInch = 1200;

YearExportResult Failure(std::string error, std::vector<std::string> written = {}) {
  return {false, std::move(error), std::move(written), {}};
}

// Notes the pictures the month's composition could not load.
void NoteFailures(const MonthPage& page, std::vector<std::string>& failures) {
  const std::string designation = PageDesignation(page.year, page.month) + " ";
  for (const std::string& failure : PictureFailures(page)) failures.push_back(designation + failure);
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
    return FillMessage(MessageText("Message", "the year must be a whole number from %1 to %2 (given: %3)"),
                       {std::to_string(kFirstExportYear), std::to_string(kLastExportYear), std::to_string(year)});
  }
  if (settings.day.col < 1) {
    return FillMessage(MessageText("Message", "Day.Col (the days of a row) must be 1 or more (given: %1)"),
                       {std::to_string(settings.day.col)});
  }
  if (std::optional<std::string> problem = PageFormatProblem(settings)) return problem;
  std::error_code error;
  if (!std::filesystem::is_directory(html, error)) {
    return FillMessage(MessageText("Message", "there is no Html folder: %1"), {html});
  }
  return std::nullopt;
}

// A canvas for pages of the given size at dpi, which it records.
QImage PageCanvas(QSize page, int dpi) {
  QImage canvas(PageSizeAt(page, dpi), QImage::Format_RGB32);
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

// A month's files in their bytes: the page as a packed DIB for a BMP file
// and, beside it, its print image as a PNG file; or the page as a PNG file.
// An empty PNG could not be encoded.
struct EncodedMonth {
  PackedDib dib;
  QByteArray png;
  QByteArray printPng;
};

// What a thread that encodes months keeps from one month to the next.
struct MonthEncoder {
  QImage canvas;
};

// The cover's files of an earlier export that had a cover, which go with
// the new set when the layout has no cover, so that the print page shows
// no cover the layout no longer has.
std::vector<std::string> EarlierCover(const std::string& html, bool bitmaps) {
  if (bitmaps) return {InFolder(html, "Image%02d.bmp", kCoverPage), html + "/" + PrintImageName(kCoverPage)};
  return {InFolder(html, "Image%02d.png", kCoverPage)};
}

// Renders every page (the cover, when there is one, and the months) and
// writes it as its own image file, the cover's numbered 00; beside each
// BMP, the print page's image of the page at print resolution. The months are
// rendered and encoded side by side on every core. All the files are
// written under temporary names first and only then renamed over the
// earlier ones, so a month that fails leaves the earlier set whole.
YearExportResult ExportImages(const LayoutSettings& settings, const std::string& html, int year, ExportFormat format,
                              const ExportProgress& progress, int dpi, MissingPictures missing) {
  const bool bitmaps = format == ExportFormat::Bmp;
  const MissingPictureRule rule = CompositionRule(missing);
  const std::vector<int> numbers = CalendarPages(settings);
  std::vector<std::string> failures;
  const bool stopForPictures = missing == MissingPictures::Stop;
  // Bitmaps are the window's pages, with small pictures, and are composed
  // all at once; pages at any dpi are composed, drawn and encoded one after
  // the other, so that only a few months' pictures are held at a time.
  std::vector<MonthPage> pages;
  if (bitmaps) {
    pages = ComposeYearPages(settings, year, numbers, dpi, rule);
    for (const MonthPage& page : pages) NoteFailures(page, failures);
    if (stopForPictures && !failures.empty()) return {false, MissingPicturesStop(), {}, std::move(failures)};
  }
  const std::vector<MonthPage> printPages =
      bitmaps ? ComposeYearPages(settings, year, numbers, kPrintImageDpi, rule) : std::vector<MonthPage>();

  std::vector<StagedFile> staged;
  std::optional<YearExportResult> failed;
  const auto encodePage = [&](MonthEncoder& encoder, int i, const MonthPage& page) {
    if (encoder.canvas.isNull()) encoder.canvas = PageCanvas(page.size(), dpi);
    RenderInto(encoder.canvas, page, dpi);
    EncodedMonth encoded;
    if (bitmaps) {
      PackDibInto(encoder.canvas, encoded.dib);
      encoded.printPng = EncodePng(RenderMonthPage(printPages[i], kPrintImageDpi)).value_or(QByteArray());
    } else {
      encoded.png = EncodePng(encoder.canvas).value_or(QByteArray());
    }
    return encoded;
  };
  const auto stage = [&](const std::string& name, const QByteArray& png) {
    staged.push_back(png.isEmpty() ? StagedFile::Refused(name, MessageText("Message", "cannot convert to PNG"))
                                   : StageOutputFile(name, {View(png)}));
  };
  const auto write = [&](int i, EncodedMonth& encoded) {
    const int month = numbers[i];
    const std::string name = InFolder(html, bitmaps ? "Image%02d.bmp" : "Image%02d.png", month);
    if (bitmaps) {
      staged.push_back(StageBitmapFile(name, encoded.dib));
      if (staged.back().written().ok) stage(html + "/" + PrintImageName(month), encoded.printPng);
    } else {
      stage(name, encoded.png);
    }
    if (!staged.back().written().ok) {
      failed = Failure(FillMessage(MessageText("Message", "%1. None of the files in Html has changed"),
                                   {staged.back().written().error}));
      return false;
    }
    if (progress) progress(month);
    return true;
  };
  if (bitmaps) {
    const auto encode = [&](MonthEncoder& encoder, int i) { return encodePage(encoder, i, pages[i]); };
    if (!MakeInOrder<MonthEncoder, EncodedMonth>(static_cast<int>(numbers.size()), encode, write)) return *failed;
  } else {
    // Under Stop, the months after a missing picture are still composed, to
    // name every missing picture, but no longer drawn.
    MonthEncoder encoder;
    const bool wrote = ComposeYearPagesInTurn(settings, year, numbers, dpi, rule, [&](int i, const MonthPage& page) {
      NoteFailures(page, failures);
      if (stopForPictures && !failures.empty()) return true;
      EncodedMonth encoded = encodePage(encoder, i, page);
      return write(i, encoded);
    });
    if (!wrote) return *failed;
    if (stopForPictures && !failures.empty()) return {false, MissingPicturesStop(), {}, std::move(failures)};
  }
  OutputSetResult replaced =
      ReplaceOutputSet(html, staged, HasCover(settings) ? std::vector<std::string>() : EarlierCover(html, bitmaps));
  return {replaced.ok, std::move(replaced.error), std::move(replaced.replaced), std::move(failures)};
}

// Where each sheet of a plan with crop marks is trimmed, and its bleed.
std::vector<PdfPageBoxes> MarkedPageBoxes(const SheetPlan& plan) {
  std::vector<PdfPageBoxes> boxes;
  const double bleed = plan.marks->bleedMm;
  const QRectF sheet(QPointF(), plan.paperMm);
  for (const Sheet& page : plan.sheets) {
    const QRectF trim = page.months.front().rectMm;
    boxes.push_back({trim, trim.adjusted(-bleed, -bleed, bleed, bleed) & sheet});
  }
  return boxes;
}

// The months on sheets of paper as sheets places them, in one PDF file.
YearExportResult ExportPdf(const LayoutSettings& settings, const std::string& html, int year,
                           const SheetOptions& sheets, int dpi, const ExportProgress& progress,
                           MissingPictures missing) {
  const std::string name = InFolder(html, "calendar-%04d.pdf", year);
  const std::optional<SheetPlan> plan = PlanSheets(sheets, year, settings.page);
  if (!plan) {
    return Failure(FillMessage(MessageText("Message", "the months on a sheet must be 1 or 2 (given: %1)"),
                               {std::to_string(sheets.monthsPerSheet.value_or(0))}));
  }
  StreamedOutputFile file(name);
  if (!file.written().ok) return Failure(file.written().error);
  SheetPrintResult printed;
  {
    QPdfWriter writer(&file.device());
    writer.setResolution(kPdfUnitsPerInch);
    writer.setTitle(QString::fromUtf8("カレンダー %1年").arg(year));
    writer.setCreator(QStringLiteral("Hiyomi"));
    printed = PrintSheets(writer, settings, year, *plan, dpi, progress, missing);
  }
  // Stopped for a picture, nothing of what was drawn is kept.
  if (!printed.ok && missing == MissingPictures::Stop && !printed.pictureFailures.empty()) {
    return {false, printed.error, {}, std::move(printed.pictureFailures)};
  }
  if (!file.written().ok) return Failure(file.written().error);
  if (!printed.ok) {
    return Failure(FillMessage(MessageText("Message", "cannot make the PDF %1 (%2)"), {name, printed.error}));
  }

  // The updates read the PDF back from the file, once the memory the
  // drawing kept is given back.
  GiveBackFreedPictureMemory();
  const std::vector<PdfPageBoxes> boxes =
      plan->marks ? MarkedPageBoxes(HasCover(settings) ? WithCoverSheet(*plan) : *plan) : std::vector<PdfPageBoxes>();
  const bool updated =
      file.AppendUpdate(IdeographsUpdate) && file.AppendUpdate(SrgbOutputIntentUpdate) &&
      (!plan->marks || file.AppendUpdate([&](const QByteArray& pdf) { return PageBoxesUpdate(pdf, boxes); }));
  // A write that failed is the reason when there is one; Commit gives it.
  if (!updated && file.written().ok) {
    return Failure(FillMessage(MessageText("Message", "cannot make the PDF %1 (%2)"),
                               {name, MessageText("Message", "cannot finish printing")}));
  }
  const FileWriteResult written = file.Commit();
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
                            std::optional<int> dpi, MissingPictures missing) {
  const std::string html = HtmlFolder(workDir);
  if (std::optional<std::string> refusal = CheckRequest(settings, html, year)) return Failure(std::move(*refusal));
  std::string lockError;
  const std::optional<OutputLock> lock = ClaimOutputFolder(html, lockError);
  if (!lock) return Failure(std::move(lockError));
  if (format == ExportFormat::Pdf) {
    return ExportPdf(settings, html, year, sheets, dpi.value_or(kDefaultPdfDpi), progress, missing);
  }
  return ExportImages(settings, html, year, format, progress,
                      format == ExportFormat::Bmp ? kPageDpi : dpi.value_or(kPageDpi), missing);
}

}  // namespace hiyomi
