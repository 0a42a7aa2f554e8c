/*
 * Exports small test calendars with ExportYear and checks what is left in the Html folder. The
 * fixture makes a fresh working folder and settings for each test; a test changes one or the
 * other, exports, and reads the files back. Bitmaps and PNG files are compared with pages rendered
 * directly, while PDFs are examined through the poppler command-line tools and by searching their
 * bytes. Refused and failed exports are checked from the other side: the error must name the
 * cause, and the folder must hold just what it held before.
 */
#include "export/year_export.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QColor>
#include <QColorSpace>
#include <QImage>
#include <QPageSize>
#include <QRect>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "page/compose.h"
#include "page/month_page.h"
#include "page/render.h"
#include "export/output_lock.h"
#include "file_size_limit.h"
#include "killed_replace.h"
#include "test_files.h"
#include "test_layout.h"

namespace hiyomi {
namespace {

using testing::FolderEntries;
using testing::MakeWorkingFolder;
using testing::MonthColour;
using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

// The format is handed to snprintf with number as its one argument, so it must hold exactly one
// integer conversion: "Image%02d.bmp" with 3 gives Html/Image03.bmp below the folder. Names longer
// than 63 characters would be cut.
std::string Html(const TemporaryFolder& folder, const char* format, int number) {
  char name[64];
  std::snprintf(name, sizeof name, format, number);
  return folder / (std::string("Html/") + name);
}

// The pixels of a picture file, without the colour space a PNG declares
// (sRGB, which a BMP leaves unsaid), so that the two compare equal.
QImage Load(const std::string& path) {
  // An unreadable file gives a null image, and two null images compare equal, so the tests assert
  // that the export succeeded before they compare what Load returns.
  QImage pixels = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
  pixels.setColorSpace(QColorSpace());
  return pixels;
}

// The page of one month, composed on a page of its own.
QImage RenderAlone(const LayoutSettings& settings, int year, int month) {
  // Serves as the expected picture for an exported month. A new MonthPage carries nothing over
  // from another month, and the result has the RGB32 format that Load returns, since images of
  // different formats never compare equal.
  MonthPage page;
  ComposeMonthPage(page, settings, year, month);
  return RenderMonthPage(page).convertToFormat(QImage::Format_RGB32);
}

// Runs a command-line tool; its standard output, or nothing when the tool
// is missing or fails.
std::optional<QString> RunTool(const QString& program, const QStringList& arguments) {
  // An empty result stands for a tool that is absent, fails or runs longer than a minute. The
  // first call in a PDF test skips the rest of the test on it; the calls after that assert,
  // because the tools come from the same package.
  if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
  QProcess process;
  process.start(program, arguments);
  // waitForFinished also returns false for a process that never started, so the exit code is read
  // only after a real end.
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return std::nullopt;
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Each test gets its own fixture object, and with it an untouched folder and settings that it may
// change freely. The order of the members matters: settings is initialised from folder.path(), so
// folder must be declared first.
class ExportYearTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  LayoutSettings settings = MakeWorkingFolder(folder.path());
};

// The result lists two files a month, the bitmap and then its print image, so month m stands at 2
// * (m - 1) and 2 * m - 1: May's files are entries 8 and 9 of the 24. The folder must hold those
// 24 alone, with no temporary or lock file beside them.
TEST_F(ExportYearTest, BitmapsHoldTheRenderedPagesInMonthOrder) {
  std::vector<int> reported;
  const YearExportResult result =
      ExportYear(settings, folder.path().string(), 2036, ExportFormat::Bmp, [&](int month) { reported.push_back(month); });

  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.error.empty());
  EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  ASSERT_EQ(result.files.size(), 24u);
  for (int month = 1; month <= 12; ++month) {
    const std::string name = Html(folder, "Image%02d.bmp", month);
    EXPECT_EQ(result.files[2 * (month - 1)], name);
    EXPECT_EQ(result.files[2 * month - 1], Html(folder, "Image%02d-print.png", month));
    const std::vector<std::uint8_t> bytes = ReadBytes(name);
    // Guards the header bytes read below. Byte 10 is the low byte of the offset of the pixels, 14
    // bytes of file header plus 40 of info header, and byte 28 the low byte of the bits per pixel.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes[10], 54);  // 24-bit rows right after the headers
    EXPECT_EQ(bytes[28], 24);
    const QImage image = Load(name);
    EXPECT_EQ(image, RenderAlone(settings, 2036, month)) << "month " << month;
    EXPECT_EQ(image.pixel(10, 10), MonthColour(month)) << "month " << month;
    const QImage print(QString::fromStdString(Html(folder, "Image%02d-print.png", month)));
    // The page is 455 x 465 pixels at 96 dpi; at 300 dpi that is 455 * 300 / 96 = 1421.9 and 465 *
    // 300 / 96 = 1453.1, rounded to 1422 x 1453. Pixel (30, 30) of the print image thus lies near
    // (10, 10) of the page.
    EXPECT_EQ(print.size(), QSize(1422, 1453)) << "month " << month;
    // The file stores dots per metre as a whole number, and a metre holds 39.37 inches, so the
    // value converted back is only close to 300.
    EXPECT_NEAR(print.dotsPerMeterX() * 0.0254, 300, 0.5) << "month " << month;
    EXPECT_EQ(print.pixel(30, 30), MonthColour(month)) << "month " << month;
  }
  EXPECT_EQ(FolderEntries(folder / "Html").size(), 24u);
}

// Both exports go into the same folder, so the PNG export must leave the bitmaps in place for the
// comparison. It lists 12 files instead of 24, as print images accompany the bitmaps only.
TEST_F(ExportYearTest, PngFilesHoldTheSamePages) {
  ASSERT_TRUE(ExportYear(settings, folder.path().string(), 2007, ExportFormat::Bmp).ok);
  const YearExportResult result = ExportYear(settings, folder.path().string(), 2007, ExportFormat::Png);

  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.files.size(), 12u);
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(Load(Html(folder, "Image%02d.png", month)), Load(Html(folder, "Image%02d.bmp", month))) << month;
  }
}

// Asked to keep it, a month without its picture shows the month before's.
// The months are decoded side by side; the fallback still follows the
// months in their order, through two missing months, and in the print
// images too.
TEST_F(ExportYearTest, MissingMonthPictureKeepsThePictureOfTheMonthBeforeWhenAsked) {
  std::filesystem::remove(folder / "pictures/03.png");
  std::filesystem::remove(folder / "pictures/04.png");
  ASSERT_TRUE(ExportYear(settings, folder.path().string(), 2007, ExportFormat::Bmp, {}, {}, std::nullopt,
                         MissingPictures::KeepEarlier)
                  .ok);

  // Each pair is a month and the month whose colour it must show. March and April have lost their
  // pictures and both show February's; May shows its own again, so a picture is carried only as
  // far as the next readable one.
  for (const auto& [month, colour] : {std::pair{2, 2}, {3, 2}, {4, 2}, {5, 5}}) {
    EXPECT_EQ(Load(Html(folder, "Image%02d.bmp", month)).pixel(10, 10), MonthColour(colour)) << month;
    EXPECT_EQ(Load(Html(folder, "Image%02d-print.png", month)).pixel(40, 40), MonthColour(colour)) << month;
  }
}

// Asked to stop, an export with a month whose picture cannot be read
// stops in every format before a file is written, naming the month and
// the file with the reason; by default the month's box stays empty.
TEST_F(ExportYearTest, MissingMonthPictureStopsTheExportBeforeAnythingIsWritten) {
  std::filesystem::remove(folder / "pictures/07.png");
  const std::string prefix = "2027-07 " + (folder / "pictures/07.png") + ": ";
  for (const ExportFormat format : {ExportFormat::Bmp, ExportFormat::Png, ExportFormat::Pdf}) {
    const YearExportResult result =
        ExportYear(settings, folder.path().string(), 2027, format, {}, {}, std::nullopt, MissingPictures::Stop);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, MissingPicturesStop());
    EXPECT_TRUE(result.files.empty());
    ASSERT_EQ(result.pictureFailures.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the line begins with prefix. The system's reason after it is left open.
    EXPECT_EQ(result.pictureFailures[0].rfind(prefix, 0), 0u) << result.pictureFailures[0];
    EXPECT_TRUE(FolderEntries(folder / "Html").empty());
  }

  // The same folder without the last argument: the export succeeds, yet still reports the one
  // failure. July's box is white and not June's colour, so the default does not carry a picture
  // forward as KeepEarlier does.
  const YearExportResult empty = ExportYear(settings, folder.path().string(), 2027, ExportFormat::Bmp);
  ASSERT_TRUE(empty.ok) << empty.error;
  EXPECT_EQ(empty.pictureFailures.size(), 1u);
  EXPECT_EQ(Load(Html(folder, "Image%02d.bmp", 6)).pixel(10, 10), MonthColour(6));
  EXPECT_EQ(Load(Html(folder, "Image%02d.bmp", 7)).pixel(10, 10), qRgb(255, 255, 255));
  EXPECT_EQ(Load(Html(folder, "Image%02d-print.png", 7)).pixel(40, 40), qRgb(255, 255, 255));
}

// An RGB32 image reports its pixels with full alpha, so the constant needs the leading FF to
// compare equal. Its largest channel is 128 where the month colours reach 230, so no month picture
// can be taken for the cover.
constexpr QRgb kCoverColour = 0xFF804020;

// Works on a copy, so a test keeps its own settings without a cover and can export both ways. The
// cover's box runs from y = 100 to 465, the foot of the page, which leaves white above it for the
// tests to find.
LayoutSettings WithCover(LayoutSettings settings, const TemporaryFolder& folder) {
  testing::SavePicture(folder / "pictures/cover.png", 300, 300, kCoverColour);
  settings.cover.pict = folder / "pictures/cover.png";
  settings.cover.top = 100;
  settings.cover.width = 455;
  settings.cover.height = 365;
  settings.cover.fit = 1;
  settings.cover.title = "%Y年のカレンダー";
  return settings;
}

// With a cover the images begin with the cover's, numbered 00, and the
// months follow as without one; an export without the cover again removes
// the cover's images, so that the print page shows none.
TEST_F(ExportYearTest, ACoverIsTheFirstImageAndGoesWithTheCover) {
  const LayoutSettings covered = WithCover(settings, folder);
  std::vector<int> reported;
  const YearExportResult result = ExportYear(covered, folder.path().string(), 2027, ExportFormat::Bmp,
                                             [&](int page) { reported.push_back(page); });
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // Thirteen pages with a bitmap and a print image each. The cover takes the first two entries,
  // which moves each month two places on compared with an export without one.
  ASSERT_EQ(result.files.size(), 26u);
  EXPECT_EQ(result.files[0], Html(folder, "Image%02d.bmp", 0));
  EXPECT_EQ(result.files[1], Html(folder, "Image%02d-print.png", 0));
  EXPECT_EQ(result.files[2], Html(folder, "Image%02d.bmp", 1));
  const QImage cover = Load(Html(folder, "Image%02d.bmp", 0));
  // The point (400, 400) lies inside the cover's box and (400, 50) above it. In the print image
  // (1200, 1200) is 1200 * 96 / 300 = 384 on the page, inside the box again.
  EXPECT_EQ(cover.pixel(400, 400), kCoverColour);
  EXPECT_EQ(cover.pixel(400, 50), qRgb(255, 255, 255));
  EXPECT_EQ(Load(Html(folder, "Image%02d-print.png", 0)).pixel(1200, 1200), kCoverColour);
  EXPECT_EQ(Load(Html(folder, "Image%02d.bmp", 1)), RenderAlone(settings, 2027, 1));

  ASSERT_TRUE(ExportYear(covered, folder.path().string(), 2027, ExportFormat::Png).ok);
  EXPECT_EQ(Load(Html(folder, "Image%02d.png", 0)).pixel(400, 400), kCoverColour);
  ASSERT_TRUE(ExportYear(settings, folder.path().string(), 2027, ExportFormat::Bmp).ok);
  ASSERT_TRUE(ExportYear(settings, folder.path().string(), 2027, ExportFormat::Png).ok);
  // Twelve bitmaps, twelve print images and twelve PNG files remain. Both formats are exported
  // again without the cover before the check, as each had left cover images of its own.
  EXPECT_EQ(FolderEntries(folder / "Html").size(), 36u);
  for (const char* name : {"Image00.bmp", "Image00-print.png", "Image00.png"}) {
    EXPECT_FALSE(std::filesystem::exists(folder / (std::string("Html/") + name))) << name;
  }
}

// The PDF's first sheet is the cover's, its title as text; a cover picture
// that cannot be read stops the export as a month's does, naming the cover.
TEST_F(ExportYearTest, PdfBeginsWithTheCoverSheet) {
  const LayoutSettings covered = WithCover(settings, folder);
  ASSERT_TRUE(ExportYear(covered, folder.path().string(), 2027, ExportFormat::Pdf).ok);
  const std::string pdf = folder / "Html/calendar-2027.pdf";
  const std::optional<QString> info = RunTool("pdfinfo", {QString::fromStdString(pdf)});
  if (!info) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  // One sheet for the cover and 12 / 2 = 6 for the months. The line break in the pattern ends the
  // number, so that 7 cannot match the start of a longer one.
  EXPECT_TRUE(info->contains(QRegularExpression("Pages:\\s+7\\n"))) << info->toStdString();
  const std::optional<QString> first = RunTool("pdftotext", {"-f", "1", "-l", "1", QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(first.has_value());
  // pdftotext ends a page with a form feed, which trimmed() removes with the other white space.
  // What remains must be the title alone, with %Y replaced by the year.
  EXPECT_EQ(first->trimmed(), QString::fromUtf8("2027年のカレンダー"));
  const std::optional<QString> second = RunTool("pdftotext", {"-f", "2", "-l", "2", QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(second->contains(QString::fromUtf8("2027年 01月"))) << second->toStdString();

  std::filesystem::remove(folder / "pictures/cover.png");
  const YearExportResult stopped =
      ExportYear(covered, folder.path().string(), 2027, ExportFormat::Pdf, {}, {}, std::nullopt, MissingPictures::Stop);
  EXPECT_FALSE(stopped.ok);
  ASSERT_EQ(stopped.pictureFailures.size(), 1u);
  EXPECT_EQ(stopped.pictureFailures[0].rfind("2027 cover " + (folder / "pictures/cover.png") + ": ", 0), 0u)
      << stopped.pictureFailures[0];
}

// With crop marks the cover's sheet is trimmed as the months' are: every one
// of the thirteen sheets says where it is trimmed.
TEST_F(ExportYearTest, ACoverWithCropMarksHasItsTrimBoxToo) {
  LayoutSettings covered = WithCover(settings, folder);
  // The page is A4 in pixels at 96 dpi with 3 mm of bleed. The sheet options further down name
  // neither a paper nor a count and ask only for the marks.
  covered.page = {794, 1123, 3};
  const YearExportResult result =
      ExportYear(covered, folder.path().string(), 2027, ExportFormat::Pdf, {}, {std::nullopt, std::nullopt, true});
  ASSERT_TRUE(result.ok) << result.error;
  const QString pdf = QString::fromStdString(folder / "Html/calendar-2027.pdf");
  const std::optional<QString> info = RunTool("pdfinfo", {"-box", "-f", "1", "-l", "13", pdf});
  if (!info) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  EXPECT_TRUE(info->contains(QRegularExpression("Pages:\\s+13\\n"))) << info->toStdString();
  // pdfinfo pads its columns with runs of spaces, which simplified() reduces to one so that the
  // box can be searched as text. The box is 637.80 - 42.52 = 595.28 points wide, the 210 mm of A4,
  // and must occur once for each of the 13 sheets.
  EXPECT_EQ(info->simplified().count(QStringLiteral("TrimBox: 42.52 42.59 637.80 884.48")), 13) << info->toStdString();
}

// The rectangle of the pixels that show colour, give or take what the PDF's
// picture compression changes.
QRect ColourArea(const QImage& image, QRgb colour) {
  const QColor want(colour);
  QRect area;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel(image.pixel(x, y));
      if (std::abs(pixel.red() - want.red()) + std::abs(pixel.green() - want.green()) +
              std::abs(pixel.blue() - want.blue()) < 24) {
        area |= QRect(x, y, 1, 1);
      }
    }
  }
  return area;
}

TEST_F(ExportYearTest, PdfPlacesTwoMonthsOnEachA4SheetAsThePrintPageWithTextAsText) {
  std::vector<int> reported;
  const YearExportResult result =
      ExportYear(settings, folder.path().string(), 2007, ExportFormat::Pdf, [&](int month) { reported.push_back(month); });

  ASSERT_TRUE(result.ok) << result.error;
  const std::string pdf = folder / "Html/calendar-2007.pdf";
  EXPECT_EQ(result.files, std::vector<std::string>{pdf});
  // Progress is reported for each month, although two months share a sheet.
  EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(FolderEntries(folder / "Html"), std::vector<std::string>{"calendar-2007.pdf"});
  const std::vector<std::uint8_t> bytes = ReadBytes(pdf);
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "%PDF");

  const std::optional<QString> info = RunTool("pdfinfo", {QString::fromStdString(pdf)});
  if (!info) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  EXPECT_TRUE(info->contains(QRegularExpression("Pages:\\s+6\\n"))) << info->toStdString();
  EXPECT_TRUE(info->contains("(A4)")) << info->toStdString();

  const std::optional<QString> first = RunTool("pdftotext", {"-f", "1", "-l", "1", QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(first.has_value());
  // The year alone on the first line is the title of the whole calendar, unlike the headings of
  // the months, which go on with the month number.
  EXPECT_TRUE(first->startsWith(QString::fromUtf8("2007年\n"))) << first->toStdString();
  EXPECT_TRUE(first->contains(QString::fromUtf8("2007年 01月"))) << first->toStdString();
  EXPECT_TRUE(first->contains(QString::fromUtf8("2007年 02月"))) << first->toStdString();
  const std::optional<QString> second = RunTool("pdftotext", {"-f", "2", "-l", "2", QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(second->contains(QString::fromUtf8("2007年 03月"))) << second->toStdString();
  EXPECT_TRUE(second->contains("31")) << second->toStdString();
  EXPECT_FALSE(second->startsWith(QString::fromUtf8("2007年\n"))) << "the title stands on the first sheet only";

  // At 96 dpi a sheet is A4 in screen pixels; the months stand at their size
  // on screen, centred across, with equal space above, between and below.
  const std::string raster = folder / "sheet";
  // Sheet 3 holds May and June. With -singlefile the tool adds no page number, so the output is
  // sheet.png, written beside Html and not into it.
  ASSERT_TRUE(RunTool("pdftoppm", {"-r", "96", "-f", "3", "-l", "3", "-png", "-singlefile",
                                   QString::fromStdString(pdf), QString::fromStdString(raster)}));
  const QImage sheet = Load(raster + ".png");
  EXPECT_NEAR(sheet.width(), 793.7, 1);
  EXPECT_NEAR(sheet.height(), 1122.5, 1);
  // A4 is 297 mm or 1122.5 pixels high at 96 dpi; two months of 465 leave 192.5, so each of the
  // three gaps is 64.2. May then starts at y = 64.2 and June at 2 * 64.2 + 465 = 593.3. Across,
  // (793.7 - 455) / 2 puts both at x = 169.4.
  const double gap = (1122.5 - 2 * 465) / 3;
  const QRect may = ColourArea(sheet, MonthColour(5));
  const QRect june = ColourArea(sheet, MonthColour(6));
  EXPECT_NEAR(may.left(), (793.7 - 455) / 2, 1.5);
  EXPECT_NEAR(may.top(), gap, 1.5);
  EXPECT_NEAR(may.width(), 455, 2);
  EXPECT_NEAR(may.height(), 300, 2);
  EXPECT_NEAR(june.left(), may.left(), 1);
  EXPECT_NEAR(june.top(), 2 * gap + 465, 1.5);
}

TEST_F(ExportYearTest, PdfDeclaresItsColoursSrgb) {
  const YearExportResult result = ExportYear(settings, folder.path().string(), 2007, ExportFormat::Pdf);
  ASSERT_TRUE(result.ok) << result.error;
  // The entries are searched in the raw bytes, so they must stand in the file uncompressed. They
  // declare an output intent that names sRGB, which tells a reader how to take the colour values.
  const std::vector<std::uint8_t> bytes = ReadBytes(result.files.front());
  const std::string pdf(bytes.begin(), bytes.end());
  EXPECT_NE(pdf.find("/OutputIntents ["), std::string::npos);
  EXPECT_NE(pdf.find("/S /GTS_PDFA1"), std::string::npos);
  EXPECT_NE(pdf.find("/OutputConditionIdentifier (sRGB IEC61966-2.1)"), std::string::npos);
}

// Day numbers beside weekday names, 六曜 and holiday names are searched and
// copied as themselves, ideographs that fonts share with radicals too.
TEST_F(ExportYearTest, PdfTextSearchesAsTheDaysRead) {
  // Turns on the weekday name, 六曜 and holiday name for each day. The font shrinks and the cells
  // grow from 24 to 50 pixels in height to hold them, while a lower month picture makes up the
  // space.
  settings.day.str = 1;
  settings.day.rokuyo = 1;
  settings.day.holidayName = 1;
  settings.day.fontSize = 10;
  settings.month.height = 100;
  settings.day.top = 110;
  settings.day.height = 50;
  const YearExportResult result = ExportYear(settings, folder.path().string(), 2027, ExportFormat::Pdf);
  ASSERT_TRUE(result.ok) << result.error;
  const std::optional<QString> text =
      RunTool("pdftotext", {"-f", "1", "-l", "1", QString::fromStdString(result.files.front()), "-"});
  if (!text) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  // Words are compared whole, so a day number that ran together with the text beside it would not
  // be found. The comparison goes by code points: 日 returned as the radical that looks the same
  // would fail 元日 and 成人の日.
  const QStringList words = text->split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
  for (int day = 1; day <= 31; ++day) EXPECT_TRUE(words.contains(QString::number(day))) << day;
  for (const char* word : {"大安", "元日", "赤口", "成人の日", "fri"}) {
    EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word << "\n" << text->toStdString();
  }
}

// Drawn graphics go into the PDF without loss, photos as JPEG.
TEST_F(ExportYearTest, PdfKeepsGraphicsLosslessAndPhotosJpeg) {
  QImage photo(455, 300, QImage::Format_RGB32);
  photo.fill(MonthColour(1));
  ASSERT_TRUE(photo.save(QString::fromStdString(folder / "pictures/photo.jpg"), "JPEG"));
  // The path has no %M, so all twelve months use the one photo, and the count below expects it
  // twelve times.
  settings.month.pict = folder / "pictures/photo.jpg";
  const YearExportResult result = ExportYear(settings, folder.path().string(), 2007, ExportFormat::Pdf);
  ASSERT_TRUE(result.ok) << result.error;
  const std::optional<QString> list = RunTool("pdfimages", {"-list", QString::fromStdString(result.files.front())});
  if (!list) GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
  std::map<QString, int> encodings;  // pictures counted by width and encoding
  // The first two lines are the column titles and a rule. In the others column 3 is the width and
  // column 8 the encoding, where "image" means stored without JPEG; the check of the size passes
  // over the empty last line.
  for (const QString& line : list->split('\n').mid(2)) {
    const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
    if (columns.size() > 8) encodings[columns[3] + "/" + columns[8]] += 1;
  }
  EXPECT_EQ(encodings["455/jpeg"], 12) << list->toStdString();
  // The day cell pictures are PNG files 65 pixels wide, the month photo is 455, so the width tells
  // the two kinds apart. A key that never occurred reads as 0.
  EXPECT_GT(encodings["65/image"], 0) << list->toStdString();
  EXPECT_EQ(encodings["65/jpeg"], 0) << list->toStdString();
}

// One paper with the sheets expected for it. The count of pages follows from the months per sheet,
// 12 / 2 = 6 or 12 / 1 = 12.
struct PaperCase {
  const char* what;
  const char* paper;
  int monthsPerSheet;
  int pages;
  const char* pointSize;  // as pdfinfo gives it
};

void PrintTo(const PaperCase& c, std::ostream* out) { *out << c.what; }

class ExportYearPaper : public ExportYearTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(ExportYearPaper, PdfHasTheSheetsOfThePaper) {
  const PaperCase& c = GetParam();
  // The result of ParsePaper is used unchecked, so each case must give a name that it knows; the
  // cases mix upper and lower case.
  const SheetOptions sheets{PaperPageSize(*ParsePaper(c.paper)), c.monthsPerSheet};
  const YearExportResult result = ExportYear(settings, folder.path().string(), 2007, ExportFormat::Pdf, {}, sheets);
  ASSERT_TRUE(result.ok) << result.error;

  const std::optional<QString> info = RunTool("pdfinfo", {QString::fromStdString(folder / "Html/calendar-2007.pdf")});
  if (!info) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  EXPECT_TRUE(info->contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(c.pages)))) << info->toStdString();
  // The run of spaces is pdfinfo's own padding and must match exactly, as this text is not
  // simplified first.
  EXPECT_TRUE(info->contains(QString("Page size:       %1 pts").arg(c.pointSize))) << info->toStdString();
}

// The sizes are in points, 72 to the inch. The name b5 stands for the JIS size, 182 x 257 mm or
// 516 x 729 points; ISO B5 would give 499 x 709.
INSTANTIATE_TEST_SUITE_P(
    Papers, ExportYearPaper,
    ::testing::Values(PaperCase{"A4TwoMonths", "a4", 2, 6, "595 x 842"},
                      PaperCase{"A3OneMonth", "A3", 1, 12, "842 x 1191"},
                      PaperCase{"JisB5TwoMonths", "b5", 2, 6, "516 x 729"},
                      PaperCase{"LetterOneMonth", "letter", 1, 12, "612 x 792"}),
    [](const ::testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.what); });

// A page format and sheet options with the PDF expected from them. The page is given as width and
// height in pixels at 96 dpi, then the bleed in millimetres. Both box strings must be set
// together, since the test looks only at trimBox before it uses them.
struct PageFormatCase {
  const char* what;
  PageFormat page;
  SheetOptions sheets;
  int pages;
  const char* pointSize;  // as pdfinfo gives it
  const char* trimBox;    // as pdfinfo -box gives it; nothing without marks
  const char* bleedBox;
};

void PrintTo(const PageFormatCase& c, std::ostream* out) { *out << c.what; }

class ExportYearPageFormat : public ExportYearTest, public ::testing::WithParamInterface<PageFormatCase> {};

// A page of a paper's size is printed on that paper, one a sheet, unless
// another paper or count is asked for; with marks each month has a larger
// sheet and says where it is trimmed and how far its bleed reaches.
TEST_P(ExportYearPageFormat, PdfSheetsFollowThePage) {
  const PageFormatCase& c = GetParam();
  settings.page = c.page;
  const YearExportResult result =
      ExportYear(settings, folder.path().string(), 2007, ExportFormat::Pdf, {}, c.sheets);
  ASSERT_TRUE(result.ok) << result.error;

  const QString pdf = QString::fromStdString(folder / "Html/calendar-2007.pdf");
  const std::optional<QString> info = RunTool("pdfinfo", {"-box", pdf});
  if (!info) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  EXPECT_TRUE(info->contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(c.pages)))) << info->toStdString();
  EXPECT_TRUE(info->contains(QString("Page size:       %1 pts").arg(c.pointSize))) << info->toStdString();
  if (c.trimBox != nullptr) {
    EXPECT_TRUE(info->simplified().contains(QString("TrimBox: %1").arg(c.trimBox))) << info->toStdString();
    EXPECT_TRUE(info->simplified().contains(QString("BleedBox: %1").arg(c.bleedBox))) << info->toStdString();
    // Without a range pdfinfo gives the boxes of the first page only, so the last sheet is asked
    // for separately.
    const std::optional<QString> last = RunTool("pdfinfo", {"-box", "-f", "12", "-l", "12", pdf});
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->simplified().contains(QString("TrimBox: %1").arg(c.trimBox))) << last->toStdString();
  }
  // The colour declaration must be present for all these formats, also where trim and bleed boxes
  // are written.
  const std::vector<std::uint8_t> bytes = ReadBytes(result.files.front());
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("/OutputIntents ["), std::string::npos);
}

// The marks add 42.52 points, 15 mm, on each side: A4 becomes 595.28 + 85.04 = 680 points wide,
// and the classic page 455 * 0.75 + 85.04 = 426. A bleed of 3 mm is 8.50 points, so the bleed box
// starts at 34.02; without bleed both boxes are the same. A page of 600 x 500 is no paper's size
// and falls back to two months on A4.
INSTANTIATE_TEST_SUITE_P(
    Pages, ExportYearPageFormat,
    ::testing::Values(
        PageFormatCase{"A4Portrait", {794, 1123, 0}, {}, 12, "595 x 842", nullptr, nullptr},
        PageFormatCase{"A4Landscape", {1123, 794, 0}, {}, 12, "842 x 595", nullptr, nullptr},
        PageFormatCase{"A3Portrait", {1123, 1587, 0}, {}, 12, "842 x 1191", nullptr, nullptr},
        PageFormatCase{"PostcardLandscape", {559, 378, 0}, {}, 12, "419 x 284", nullptr, nullptr},
        PageFormatCase{"A3ScaledOntoA4", {1123, 1587, 0}, {QPageSize(QPageSize::A4), std::nullopt, false}, 12,
                       "595 x 842", nullptr, nullptr},
        PageFormatCase{"A4TwoOnALandscapeSheet", {794, 1123, 0}, {std::nullopt, 2, false}, 6, "842 x 595", nullptr,
                       nullptr},
        PageFormatCase{"CustomPageAsThePrintPage", {600, 500, 0}, {}, 6, "595 x 842", nullptr, nullptr},
        PageFormatCase{"A4WithMarksAndBleed", {794, 1123, 3}, {std::nullopt, std::nullopt, true}, 12, "680 x 927",
                       "42.52 42.59 637.80 884.48", "34.02 34.09 646.30 892.98"},
        PageFormatCase{"ClassicWithMarks", {}, {std::nullopt, std::nullopt, true}, 12, "426 x 434",
                       "42.52 42.73 383.77 391.48", "42.52 42.73 383.77 391.48"}),
    [](const ::testing::TestParamInfo<PageFormatCase>& info) { return std::string(info.param.what); });

TEST_F(ExportYearTest, PagesOfAPapersSizeAreImagesOfThatSize) {
  settings.page = {794, 1123, 0};
  // At 96 dpi the image has the page's own pixels. The 300 dpi size is worked out from those
  // pixels and not from millimetres: 794 * 300 / 96 = 2481.25 and 1123 * 300 / 96 = 3509.4, where
  // A4 itself would give 2480 x 3508.
  for (const auto& [dpi, size] : {std::pair{96, QSize(794, 1123)}, std::pair{300, QSize(2481, 3509)}}) {
    const YearExportResult result =
        ExportYear(settings, folder.path().string(), 2007, ExportFormat::Png, {}, {}, dpi);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.files.size(), 12u);
    for (const std::string& file : result.files) EXPECT_EQ(QImage(QString::fromStdString(file)).size(), size) << file;
  }
}

TEST_F(ExportYearTest, APageOutOfRangeIsRefusedAndNothingWritten) {
  settings.page.width = 50;
  for (const ExportFormat format : {ExportFormat::Bmp, ExportFormat::Pdf}) {
    const YearExportResult result = ExportYear(settings, folder.path().string(), 2007, format);
    EXPECT_FALSE(result.ok);
    // The whole message is compared, so the section, the key, the limits and the value given all
    // belong to what a user is told, and they are the same for images and PDF.
    EXPECT_EQ(result.error, "[Page] Width must be a whole number from 100 to 3200 (given: 50)");
  }
  EXPECT_TRUE(FolderEntries(folder / "Html").empty());
}

// The x and y resolutions of the widest picture of each page of a PDF, as
// `pdfimages -list` gives them.
std::vector<std::pair<int, int>> WidestPictureResolutions(const QString& list) {
  std::map<int, std::pair<int, std::pair<int, int>>> widest;  // page -> width, resolution
  for (const QString& line : list.split('\n')) {
    const QStringList columns = line.simplified().split(' ');
    if (columns.size() < 14 || columns[2] != "image") continue;
    const int page = columns[0].toInt();
    const int width = columns[3].toInt();
    if (width > widest[page].first) widest[page] = {width, {columns[12].toInt(), columns[13].toInt()}};
  }
  std::vector<std::pair<int, int>> resolutions;
  for (const auto& [page, picture] : widest) resolutions.push_back(picture.second);
  return resolutions;
}

// A resolution passed to the export, or none, with the one that the embedded pictures must then
// have; none means 300.
struct PdfDpiCase {
  const char* what;
  std::optional<int> asked;
  int expected;
};

void PrintTo(const PdfDpiCase& c, std::ostream* out) { *out << c.what; }

class ExportYearPdfDpi : public ExportYearTest, public ::testing::WithParamInterface<PdfDpiCase> {};

// Month pictures of 3000 x 2000 pixels filling the 455 x 300 box hold
// more pixels than any asked resolution needs; the PDF embeds them at that
// resolution on paper.
TEST_P(ExportYearPdfDpi, MonthPicturesAreEmbeddedAtTheAskedResolution) {
  const PdfDpiCase& c = GetParam();
  for (int month = 1; month <= 12; ++month) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.png", month);
    testing::SavePicture(folder.path() / "pictures" / name, 3000, 2000, MonthColour(month));
  }
  // The picture has to be scaled into the box for the resolution to matter. The box is 455 / 96 =
  // 4.74 inches wide, so 3000 pixels are about 633 to the inch, still above the 600 of the largest
  // case.
  settings.month.fit = 1;
  const YearExportResult result =
      ExportYear(settings, folder.path().string(), 2007, ExportFormat::Pdf, {}, SheetOptions{}, c.asked);
  ASSERT_TRUE(result.ok) << result.error;

  const std::optional<QString> list = RunTool("pdfimages", {"-list", QString::fromStdString(folder / "Html/calendar-2007.pdf")});
  if (!list) GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
  const std::vector<std::pair<int, int>> resolutions = WidestPictureResolutions(*list);
  // One entry for each of the six sheets, though each carries two month pictures. The tolerance of
  // 2 below allows for whole pixels.
  ASSERT_EQ(resolutions.size(), 6u) << list->toStdString();
  for (const auto& [x, y] : resolutions) {
    EXPECT_NEAR(x, c.expected, 2) << list->toStdString();
    EXPECT_NEAR(y, c.expected, 2) << list->toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, ExportYearPdfDpi,
                         ::testing::Values(PdfDpiCase{"Default300", std::nullopt, 300},
                                           PdfDpiCase{"Asked150", 150, 150},
                                           PdfDpiCase{"Asked600", 600, 600}),
                         [](const ::testing::TestParamInfo<PdfDpiCase>& info) { return std::string(info.param.what); });

TEST_F(ExportYearTest, PdfPicturesWithFewerPixelsKeepTheirOwnResolution) {
  // The 600 asked for is an upper limit: the fixture's pictures have one pixel for each page
  // pixel, and enlarging them would add bytes but no detail.
  const YearExportResult result = ExportYear(settings, folder.path().string(), 2007, ExportFormat::Pdf, {}, SheetOptions{}, 600);
  ASSERT_TRUE(result.ok) << result.error;
  const std::optional<QString> list = RunTool("pdfimages", {"-list", QString::fromStdString(folder / "Html/calendar-2007.pdf")});
  if (!list) GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
  for (const auto& [x, y] : WidestPictureResolutions(*list)) {
    EXPECT_NEAR(x, 96, 1) << list->toStdString();  // 455 pixels across 120.4 mm
    EXPECT_NEAR(y, 96, 1) << list->toStdString();
  }
}

TEST_F(ExportYearTest, PdfWithThreeMonthsASheetIsRefusedAndWritesNothing) {
  const YearExportResult result =
      ExportYear(settings, folder.path().string(), 2007, ExportFormat::Pdf, {}, SheetOptions{QPageSize(QPageSize::A4), 3});
  EXPECT_FALSE(result.ok);
  // Only the part of the message that states the allowed counts is compared, so the rest may be
  // reworded.
  EXPECT_NE(result.error.find("1 or 2"), std::string::npos) << result.error;
  EXPECT_TRUE(FolderEntries(folder / "Html").empty());
}

// A request that must be refused, with a part of the message that has to name the cause. Where
// htmlFolder is false the test removes the folder first.
struct RefusalCase {
  const char* what;
  int year;
  int columns;
  bool htmlFolder;
  const char* messagePart;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.what; }

class ExportYearRefusal : public ExportYearTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ExportYearRefusal, WritesNothingAndSaysWhy) {
  const RefusalCase& c = GetParam();
  settings.day.col = c.columns;
  // Removes an empty folder only, which Html still is at this point.
  if (!c.htmlFolder) std::filesystem::remove(folder / "Html");

  for (ExportFormat format : {ExportFormat::Bmp, ExportFormat::Png, ExportFormat::Pdf}) {
    const YearExportResult result = ExportYear(settings, folder.path().string(), c.year, format);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(c.messagePart), std::string::npos) << result.error;
    EXPECT_TRUE(result.files.empty());
  }
  // The export must not create a missing Html folder, nor leave anything else in the working
  // folder; pictures is the fixture's own.
  const std::vector<std::string> expected =
      c.htmlFolder ? std::vector<std::string>{"Html", "pictures"} : std::vector<std::string>{"pictures"};
  EXPECT_EQ(FolderEntries(folder.path()), expected);
  if (c.htmlFolder) {
    EXPECT_TRUE(FolderEntries(folder / "Html").empty());
  }
}

// The years lie one step outside the accepted range on either side. Zero and negative columns are
// separate cases, as both must be caught before the days are laid out in rows.
INSTANTIATE_TEST_SUITE_P(
    BadRequests, ExportYearRefusal,
    ::testing::Values(RefusalCase{"YearBefore1900", 1899, 7, true, "1900"},
                      RefusalCase{"YearAfter9999", 10000, 7, true, "9999"},
                      RefusalCase{"NoCellsPerRow", 2007, 0, true, "Day.Col"},
                      RefusalCase{"NegativeCellsPerRow", 2007, -3, true, "Day.Col"},
                      RefusalCase{"NoHtmlFolder", 2007, 7, false, "Html"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.what); });

// The inner side of the limits whose outer side the refusal cases test. December of the last year
// is the far end, as the month after it is already out of range.
TEST_F(ExportYearTest, YearsAtTheEndsOfTheRangeAreExported) {
  for (int year : {kFirstExportYear, kLastExportYear}) {
    const YearExportResult result = ExportYear(settings, folder.path().string(), year, ExportFormat::Bmp);
    ASSERT_TRUE(result.ok) << year << ": " << result.error;
    EXPECT_EQ(Load(Html(folder, "Image%02d.bmp", 12)), RenderAlone(settings, year, 12)) << year;
  }
}

// The files of a year are replaced together: a month that cannot be written
// leaves every file of the earlier export as it was, and the message names
// the month's file.
TEST_F(ExportYearTest, FailedWriteKeepsTheWholeEarlierSet) {
  std::vector<std::vector<std::uint8_t>> earlier;
  for (int month = 1; month <= 12; ++month) {
    // The last byte is the month, so a file that ended up under another month's name would be
    // noticed. May's entry is stored too, though never written, to keep earlier[month - 1] in
    // step.
    earlier.push_back({'B', 'M', 'o', 'l', 'd', static_cast<std::uint8_t>(month)});
    if (month != 5) WriteBytes(Html(folder, "Image%02d.bmp", month), earlier.back());
  }
  // A folder under the name of May's bitmap cannot be replaced by a file, which makes the export
  // fail in the middle of the year.
  std::filesystem::create_directory(folder / "Html/Image05.bmp");

  const YearExportResult result = ExportYear(settings, folder.path().string(), 2007, ExportFormat::Bmp);

  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("Image05.bmp"), std::string::npos) << result.error;
  EXPECT_TRUE(result.files.empty());
  for (int month = 1; month <= 12; ++month) {
    if (month != 5) {
      EXPECT_EQ(ReadBytes(Html(folder, "Image%02d.bmp", month)), earlier[month - 1]) << month;
    }
  }
  // Eleven old files and the folder: no print image, temporary file or January to April bitmap of
  // the failed export may be added.
  EXPECT_EQ(FolderEntries(folder / "Html").size(), 12u);
}

// A PDF that does not fit on the disk, here for a limit on the size of the
// files written, whether while its sheets are drawn or while its updates are
// appended: the export fails with the file's name and the reason, the earlier
// PDF stays as it was and the unfinished one is gone.
struct UnwritablePdfCase {
  const char* what;
  double room;  // of the earlier PDF's size, less a few bytes
};

void PrintTo(const UnwritablePdfCase& c, std::ostream* out) { *out << c.what; }

class ExportYearUnwritablePdf : public ExportYearTest, public ::testing::WithParamInterface<UnwritablePdfCase> {};

TEST_P(ExportYearUnwritablePdf, KeepsTheEarlierPdfWhole) {
  // Run without a limit first, both to have an earlier PDF that must survive and to learn how
  // large the next one will be.
  ASSERT_TRUE(ExportYear(settings, folder.path().string(), 2007, ExportFormat::Pdf).ok);
  const std::string pdf = Html(folder, "calendar-%04d.pdf", 2007);
  const std::vector<std::uint8_t> earlier = ReadBytes(pdf);

  YearExportResult result;
  {
    // For a PDF of 100000 bytes the limits are 49936 and 99936. The first is reached while sheets
    // are still being drawn; the second falls 64 bytes short of the whole file, so it is reached
    // only at the very end. The object's block covers the second export alone, which is why result
    // is declared outside it.
    const testing::FileSizeLimit limit(static_cast<rlim_t>(static_cast<double>(earlier.size()) * GetParam().room) - 64);
    result = ExportYear(settings, folder.path().string(), 2007, ExportFormat::Pdf);
  }

  EXPECT_FALSE(result.ok);
  // Both cases must give the same form of message, the full path with the system's text for EFBIG
  // in brackets, whichever stage failed.
  EXPECT_NE(result.error.find(pdf + " (" + std::strerror(EFBIG) + ")"), std::string::npos) << result.error;
  EXPECT_TRUE(result.files.empty());
  EXPECT_EQ(ReadBytes(pdf), earlier);
  EXPECT_EQ(FolderEntries(folder / "Html"), std::vector<std::string>{"calendar-2007.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Limits, ExportYearUnwritablePdf,
                         ::testing::Values(UnwritablePdfCase{"WhileDrawing", 0.5},
                                           UnwritablePdfCase{"WhileAppendingTheUpdates", 1.0}),
                         [](const ::testing::TestParamInfo<UnwritablePdfCase>& info) {
                           return std::string(info.param.what);
                         });

// Every PNG file is its own image and nothing more: it ends with the image
// end chunk, also where the month before needed more bytes.
TEST_F(ExportYearTest, PngFilesEndWithTheirImageEndChunk) {
  // The end chunk is always these twelve bytes: a length of zero, the type and its checksum. The
  // size is asserted before the comparison steps back twelve bytes from the end.
  const std::vector<std::uint8_t> imageEnd = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  const YearExportResult result = ExportYear(settings, folder.path().string(), 2007, ExportFormat::Png);
  ASSERT_TRUE(result.ok) << result.error;
  // Bytes left over from a longer month would stand after the end chunk of a shorter one. If all
  // files had one size that could not happen, so the sizes are gathered to show that the months do
  // differ.
  std::size_t smallest = SIZE_MAX, largest = 0;
  for (const std::string& name : result.files) {
    const std::vector<std::uint8_t> bytes = ReadBytes(name);
    ASSERT_GE(bytes.size(), imageEnd.size()) << name;
    EXPECT_TRUE(std::equal(imageEnd.begin(), imageEnd.end(), bytes.end() - 12)) << name;
    smallest = std::min(smallest, bytes.size());
    largest = std::max(largest, bytes.size());
  }
  EXPECT_LT(smallest, largest) << "the months should differ in size for this test to mean something";
}

// A link in Html is replaced by the new image; the file it pointed to stays.
TEST_F(ExportYearTest, ALinkInTheFolderIsReplacedAndItsTargetKept) {
  TemporaryFolder elsewhere;
  const std::vector<std::uint8_t> precious = {'k', 'e', 'e', 'p'};
  WriteBytes(elsewhere / "precious", precious);
  std::filesystem::create_symlink(elsewhere / "precious", folder / "Html/Image03.bmp");

  ASSERT_TRUE(ExportYear(settings, folder.path().string(), 2007, ExportFormat::Bmp).ok);

  EXPECT_EQ(ReadBytes(elsewhere / "precious"), precious);
  // symlink_status looks at the entry itself. The plain status would follow a link that had been
  // left in place and report its target as a regular file.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "Html/Image03.bmp")));
  EXPECT_EQ(Load(Html(folder, "Image%02d.bmp", 3)), RenderAlone(settings, 2007, 3));
}

// Temporary files that a killed export left behind go with the next export.
TEST_F(ExportYearTest, TemporaryFilesOfAKilledRunAreRemoved) {
  WriteBytes(folder / "Html/.hiyomi-123.tmp", {'h', 'a', 'l', 'f'});
  for (ExportFormat format : {ExportFormat::Bmp, ExportFormat::Pdf}) {
    // Written again for each format, so the PDF export has a leftover of its own to remove and
    // does not pass on the work of the bitmap export.
    WriteBytes(folder / "Html/.hiyomi-124.tmp", {'h', 'a', 'l', 'f'});
    ASSERT_TRUE(ExportYear(settings, folder.path().string(), 2007, format).ok);
    EXPECT_FALSE(std::filesystem::exists(folder / "Html/.hiyomi-123.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Html/.hiyomi-124.tmp"));
  }
}

// A second export into an Html folder that a run holds is refused in every
// format and changes nothing there.
TEST_F(ExportYearTest, AnHtmlFolderThatAnotherRunHoldsIsRefused) {
  WriteBytes(Html(folder, "Image%02d.bmp", 1), testing::PageBytes('o', 1));
  std::string error;
  // The lock is held until the end of the test, so all three exports meet it. It also explains the
  // .hiyomi-lock entry in the listing at the end.
  const std::optional<OutputLock> held = OutputLock::Take(folder / "Html", error);
  ASSERT_TRUE(held) << error;

  for (const ExportFormat format : {ExportFormat::Bmp, ExportFormat::Png, ExportFormat::Pdf}) {
    const YearExportResult result = ExportYear(settings, folder.path().string(), 2007, format);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("another run"), std::string::npos) << result.error;
    EXPECT_TRUE(result.files.empty());
  }
  EXPECT_EQ(ReadBytes(Html(folder, "Image%02d.bmp", 1)), testing::PageBytes('o', 1));
  EXPECT_EQ(FolderEntries(folder / "Html"), (std::vector<std::string>{".hiyomi-lock", "Image01.bmp"}));
}

// The set of an export killed among its renames is completed by the next
// export before anything else, also when that export itself stops.
TEST_F(ExportYearTest, AKilledExportsSetIsCompletedBeforeTheNextExportStops) {
  testing::LeaveKilledReplace(folder / "Html", 5);
  // With July's picture gone and Stop asked for, the export writes no pages of its own. A complete
  // new set in Html can then only come from finishing the earlier replacement, which must happen
  // before the pictures are checked.
  std::filesystem::remove(folder / "pictures/07.png");

  const YearExportResult result = ExportYear(settings, folder.path().string(), 2027, ExportFormat::Bmp, {}, {},
                                             std::nullopt, MissingPictures::Stop);

  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(testing::HoldsTheNewSetAlone(folder / "Html")) << ::testing::PrintToString(FolderEntries(folder / "Html"));
}

// Case is ignored but nothing is trimmed: a trailing space makes the name unknown. Unknown and
// empty names give no value instead of a default format.
TEST(ParseExportFormat, KnowsTheThreeFormatsInAnyCase) {
  EXPECT_EQ(ParseExportFormat("bmp"), ExportFormat::Bmp);
  EXPECT_EQ(ParseExportFormat("PNG"), ExportFormat::Png);
  EXPECT_EQ(ParseExportFormat("Pdf"), ExportFormat::Pdf);
  EXPECT_FALSE(ParseExportFormat("jpg").has_value());
  EXPECT_FALSE(ParseExportFormat("").has_value());
  EXPECT_FALSE(ParseExportFormat("bmp ").has_value());
}

}  // namespace
}  // namespace hiyomi

int main(int argc, char** argv) {
  // Qt needs the application object before it can work with fonts, so it is created before any
  // test runs and lives until the last has ended.
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
