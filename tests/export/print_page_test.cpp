// The print page of the sample folder, printed by a real browser after a
// real export of the twelve bitmap pages.

#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/year_export.h"
#include "test_files.h"
#include "test_layout.h"

namespace hiyomi {
namespace {

using testing::MakeWorkingFolder;
using testing::MonthColour;
using testing::TemporaryFolder;

QString FindTool(const QString& name) {
  QString path = QStandardPaths::findExecutable(name);
  if (path.isEmpty() && QFileInfo::exists("/usr/bin/" + name)) path = "/usr/bin/" + name;
  return path;
}

// Runs a tool to its end; its standard output, or nothing when it fails.
std::optional<QString> RunTool(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return std::nullopt;
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// How many pixels of the rows from top to bottom show colour, give or take
// what printing and rasterising change.
int CountColour(const QImage& image, int top, int bottom, QRgb colour) {
  const QColor want(colour);
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel(image.pixel(x, y));
      if (std::abs(pixel.red() - want.red()) + std::abs(pixel.green() - want.green()) +
              std::abs(pixel.blue() - want.blue()) < 30) {
        ++count;
      }
    }
  }
  return count;
}

struct ImageResolution {
  int xPpi;
  int yPpi;
};

// The resolutions of the images of `pdfimages -list` that are at least
// 1000 pixels wide: the month pages at print resolution.
std::vector<ImageResolution> LargeImages(const QString& list) {
  std::vector<ImageResolution> found;
  for (const QString& line : list.split('\n')) {
    const QStringList columns = line.simplified().split(' ');
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    if (columns.size() < 14 || columns[2] != "image") continue;
    if (columns[3].toInt() < 1000) continue;
    found.push_back({columns[12].toInt(), columns[13].toInt()});
  }
  return found;
}

// Copies the sample's print page into the folder's Html and prints it with
// the browser; the PDF's path, or nothing when the browser failed.
std::optional<QString> PrintWithBrowser(const QString& chromium, const TemporaryFolder& folder) {
  const std::filesystem::path sample = std::filesystem::path(std::getenv("HIYOMI_SOURCE_DIR")) / "sample/Html";
  for (const char* file : {"print01.html", "print01.css"}) {
    std::filesystem::copy_file(sample / file, folder.path() / "Html" / file);
  }
  const QString pdf = QString::fromStdString(folder / "print.pdf");
  const QString page = QUrl::fromLocalFile(QString::fromStdString(folder / "Html/print01.html")).toString();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", QString::fromStdString(folder.path().string()));
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder / "config"));
  environment.insert("XDG_CACHE_HOME", QString::fromStdString(folder / "cache"));
  if (!RunTool(chromium,
               {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + QString::fromStdString(folder / "profile"), "--no-pdf-header-footer",
                "--print-to-pdf=" + pdf, page},
               environment)) {
    return std::nullopt;
  }
  return pdf;
}

TEST(PrintPage, PrintsTheTwelveExportedMonthsTwoPerA4SheetAtPrintResolution) {
  const QString chromium = FindTool("chromium");
  const QString pdfinfo = FindTool("pdfinfo");
  const QString pdftoppm = FindTool("pdftoppm");
  const QString pdfimages = FindTool("pdfimages");
  if (chromium.isEmpty() || pdfinfo.isEmpty() || pdftoppm.isEmpty() || pdfimages.isEmpty()) {
    GTEST_SKIP() << "needs chromium and poppler-utils";
  }

  TemporaryFolder folder;
  const LayoutSettings settings = MakeWorkingFolder(folder.path());
  const YearExportResult exported = ExportYear(settings, folder.path().string(), 2007, ExportFormat::Bmp);
  ASSERT_TRUE(exported.ok) << exported.error;
  // A month without its print image (an export of an older version) shows
  // its BMP instead.
  std::filesystem::remove(folder.path() / "Html/Image03-print.png");

  const std::optional<QString> printedPdf = PrintWithBrowser(chromium, folder);
  ASSERT_TRUE(printedPdf);
  const QString pdf = *printedPdf;
  const std::optional<QString> info = RunTool(pdfinfo, {pdf});
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->contains(QRegularExpression("Pages:\\s+6\\n"))) << info->toStdString();
  EXPECT_TRUE(info->contains("(A4)")) << info->toStdString();

  // The month pages are printed from their print images, at 300 dpi give
  // or take the browser's rounding; March, without one, from its BMP.
  const std::optional<QString> images = RunTool(pdfimages, {"-list", pdf});
  ASSERT_TRUE(images);
  const std::vector<ImageResolution> printed = LargeImages(*images);
  EXPECT_EQ(printed.size(), 11u) << images->toStdString();
  for (const ImageResolution& image : printed) {
    EXPECT_GE(image.xPpi, 250) << images->toStdString();
    EXPECT_GE(image.yPpi, 250) << images->toStdString();
  }

  // Every sheet shows the month picture of its first month in its upper
  // half and that of its second month in its lower half; a picture that
  // did not load would leave its place without the colour.
  const QString raster = QString::fromStdString(folder / "sheet");
  ASSERT_TRUE(RunTool(pdftoppm, {"-r", "24", "-png", pdf, raster}));
  for (int sheet = 1; sheet <= 6; ++sheet) {
    const QImage image(raster + QString("-%1.png").arg(sheet));
    ASSERT_FALSE(image.isNull()) << "sheet " << sheet;
    const int middle = image.height() / 2;
    const int first = 2 * sheet - 1;
    const int second = 2 * sheet;
    // A month picture of 120.4 x 79.4 mm is about 8500 pixels at 24 dpi.
    EXPECT_GT(CountColour(image, 0, middle, MonthColour(first)), 6000) << "sheet " << sheet;
    EXPECT_GT(CountColour(image, middle, image.height(), MonthColour(second)), 6000) << "sheet " << sheet;
    EXPECT_LT(CountColour(image, 0, middle, MonthColour(second)), 100) << "sheet " << sheet;
  }
}

// An export with a cover prints it first, on a sheet of its own.
TEST(PrintPage, PrintsTheCoverOnASheetOfItsOwnFirst) {
  const QString chromium = FindTool("chromium");
  const QString pdfinfo = FindTool("pdfinfo");
  const QString pdftoppm = FindTool("pdftoppm");
  if (chromium.isEmpty() || pdfinfo.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "needs chromium and poppler-utils";

  TemporaryFolder folder;
  LayoutSettings settings = MakeWorkingFolder(folder.path());
  constexpr QRgb kCover = 0xFF804020;
  testing::SavePicture(folder.path() / "pictures/cover.png", 455, 465, kCover);
  settings.cover.pict = folder / "pictures/cover.png";
  ASSERT_TRUE(ExportYear(settings, folder.path().string(), 2007, ExportFormat::Bmp).ok);

  const std::optional<QString> pdf = PrintWithBrowser(chromium, folder);
  ASSERT_TRUE(pdf);
  const std::optional<QString> info = RunTool(pdfinfo, {*pdf});
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->contains(QRegularExpression("Pages:\\s+7\\n"))) << info->toStdString();
  const QString raster = QString::fromStdString(folder / "sheet");
  ASSERT_TRUE(RunTool(pdftoppm, {"-r", "24", "-png", "-f", "1", "-l", "2", *pdf, raster}));
  const QImage cover(raster + "-1.png");
  EXPECT_GT(CountColour(cover, 0, cover.height(), kCover), 10000);
  const QImage january(raster + "-2.png");
  EXPECT_GT(CountColour(january, 0, january.height() / 2, MonthColour(1)), 6000);
}

}  // namespace
}  // namespace hiyomi

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
