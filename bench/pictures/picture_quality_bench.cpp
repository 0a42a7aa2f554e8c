// Measures how true the colours and how sharp the pixels of print pictures
// come out; run by hand through run.sh, which prints the figures.
//
//   picture_quality_bench colour WORKDIR
//     Charts of 24 patches tagged Adobe RGB and Display P3 (JPEG and PNG)
//     as month pictures of a year exported as PNG (300 dpi) and PDF (read
//     back with pdftoppm): CIEDE2000 of each patch against the chart
//     converted to sRGB by lcms in floating point. Goal: mean below 1.
//   picture_quality_bench sharpness WORKDIR PHOTO
//     PHOTO (a 24-megapixel JPEG) fitted by cover into a month box at 300
//     dpi: SSIM of the drawn box against ImageMagick's Lanczos reduction of
//     the same crop (goal at least 0.97); and period-5 stripes across a
//     6000-pixel photo reduced to 625 pixels: the grey's standard
//     deviation, 0 to 1 (goal well below 0.05: no moiré).

#include <lcms2.h>

#include <QColorSpace>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "export/sheet_layout.h"
#include "export/year_export.h"
#include "layout/layout_settings.h"
#include "page/compose.h"
#include "page/month_page.h"
#include "page/render.h"

namespace {

using hiyomi::LayoutSettings;

constexpr int kYear = 2027;
constexpr int kDpi = 300;
constexpr int kColumns = 6, kRows = 4, kPatch = 400;

int Usage() {
  std::fputs("usage: picture_quality_bench colour WORKDIR | sharpness WORKDIR PHOTO\n", stderr);
  return 2;
}

// ---- colour ------------------------------------------------------------

QByteArray SavedProfile(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  QByteArray bytes(static_cast<qsizetype>(size), '\0');
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

QByteArray RgbProfile(const cmsCIExyYTRIPLE& primaries, cmsToneCurve* curve) {
  const cmsCIExyY d65{0.3127, 0.3290, 1.0};
  cmsToneCurve* curves[3] = {curve, curve, curve};
  const QByteArray bytes = SavedProfile(cmsCreateRGBProfile(&d65, &primaries, curves));
  cmsFreeToneCurve(curve);
  return bytes;
}

QByteArray AdobeRgb() {
  return RgbProfile({{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}}, cmsBuildGamma(nullptr, 563.0 / 256.0));
}

QByteArray DisplayP3() {
  const cmsFloat64Number srgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  return RgbProfile({{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}},
                    cmsBuildParametricToneCurve(nullptr, 4, srgbCurve));
}

// Greys, skin, sky, foliage, and strong colours some of which lie beyond
// sRGB in the wider spaces, as values of the chart's own colour space.
const QRgb kPatches[kColumns * kRows] = {
    qRgb(245, 245, 245), qRgb(200, 200, 200), qRgb(150, 150, 150), qRgb(100, 100, 100), qRgb(50, 50, 50),
    qRgb(15, 15, 15),    qRgb(190, 140, 120), qRgb(120, 80, 65),   qRgb(90, 120, 170),  qRgb(120, 170, 220),
    qRgb(80, 110, 60),   qRgb(60, 150, 70),   qRgb(210, 60, 50),   qRgb(230, 140, 40),  qRgb(240, 220, 60),
    qRgb(40, 60, 160),   qRgb(150, 60, 140),  qRgb(40, 160, 170),  qRgb(20, 200, 40),   qRgb(250, 30, 30),
    qRgb(30, 40, 240),   qRgb(200, 230, 120), qRgb(130, 200, 160), qRgb(250, 180, 200),
};

QImage Chart() {
  QImage chart(kColumns * kPatch, kRows * kPatch, QImage::Format_RGB32);
  for (int y = 0; y < chart.height(); ++y) {
    for (int x = 0; x < chart.width(); ++x) chart.setPixel(x, y, kPatches[(y / kPatch) * kColumns + x / kPatch]);
  }
  return chart;
}

// Lab (D50) of 8-bit RGB values in a colour space.
struct LabOf {
  explicit LabOf(cmsHPROFILE rgb) {
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    transform = cmsCreateTransform(rgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsCloseProfile(lab);
  }
  ~LabOf() { cmsDeleteTransform(transform); }
  cmsCIELab operator()(const double rgb[3]) const {
    cmsCIELab lab;
    cmsDoTransform(transform, rgb, &lab, 1);
    return lab;
  }
  cmsHTRANSFORM transform;
};

// The mean colour of a square around a point, as 0..1 values.
void MeanColour(const QImage& image, QPoint at, int radius, double out[3]) {
  double sum[3] = {0, 0, 0};
  int count = 0;
  for (int y = at.y() - radius; y <= at.y() + radius; ++y) {
    for (int x = at.x() - radius; x <= at.x() + radius; ++x) {
      const QRgb pixel = image.pixel(x, y);
      sum[0] += qRed(pixel), sum[1] += qGreen(pixel), sum[2] += qBlue(pixel);
      ++count;
    }
  }
  for (int c = 0; c < 3; ++c) out[c] = sum[c] / count / 255.0;
}

// The chart's patches as the truth: the chart file as its reader gives
// it, taken by lcms in floating point from its own space to sRGB, relative
// colorimetric with black point compensation, clipped to sRGB's gamut.
std::vector<cmsCIELab> TruePatches(const QImage& decoded, const QByteArray& profile) {
  cmsHPROFILE source = cmsOpenProfileFromMem(profile.constData(), static_cast<cmsUInt32Number>(profile.size()));
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHTRANSFORM toSrgb = cmsCreateTransform(source, TYPE_RGB_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                            cmsFLAGS_BLACKPOINTCOMPENSATION);
  const LabOf lab(srgb);
  std::vector<cmsCIELab> truth;
  for (int p = 0; p < kColumns * kRows; ++p) {
    const QPoint centre((p % kColumns) * kPatch + kPatch / 2, (p / kColumns) * kPatch + kPatch / 2);
    double rgb[3], converted[3];
    MeanColour(decoded, centre, 20, rgb);
    cmsDoTransform(toSrgb, rgb, converted, 1);
    for (double& v : converted) v = std::clamp(v, 0.0, 1.0);
    truth.push_back(lab(converted));
  }
  cmsDeleteTransform(toSrgb);
  cmsCloseProfile(srgb);
  cmsCloseProfile(source);
  return truth;
}

struct Spread {
  double mean = 0, most = 0;
};

// CIEDE2000 of the patches found in `box` of an sRGB image.
Spread Differences(const QImage& image, const QRectF& box, const std::vector<cmsCIELab>& truth) {
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  const LabOf lab(srgb);
  Spread spread;
  for (int p = 0; p < kColumns * kRows; ++p) {
    const QPoint centre(static_cast<int>(box.x() + (p % kColumns + 0.5) * box.width() / kColumns),
                        static_cast<int>(box.y() + (p / kColumns + 0.5) * box.height() / kRows));
    double rgb[3];
    MeanColour(image, centre, static_cast<int>(box.width() / kColumns / 8), rgb);
    const cmsCIELab got = lab(rgb);
    const double difference = cmsCIE2000DeltaE(&truth[std::size_t(p)], &got, 1, 1, 1);
    spread.mean += difference / (kColumns * kRows);
    spread.most = std::max(spread.most, difference);
  }
  cmsCloseProfile(srgb);
  return spread;
}

LayoutSettings MonthPictureLayout(const std::string& picture) {
  LayoutSettings settings;
  settings.month.pict = picture;
  settings.month.left = 17;
  settings.month.top = 9;
  settings.month.width = 420;
  settings.month.height = 280;
  settings.month.fit = 1;
  settings.day.col = 7;
  settings.day.left = 0;
  settings.day.top = 320;
  settings.day.width = 65;
  settings.day.height = 24;
  return settings;
}

QRect BoxOnPage() { return hiyomi::DeviceRect(QRect(17, 9, 420, 280), kDpi / 96.0); }

// Where the month box of the first month lies on the first sheet of the
// PDF rendered at dpi.
QRectF BoxOnSheet(double dpi) {
  const hiyomi::SheetPlan plan = *hiyomi::PlanSheets(hiyomi::SheetOptions{}, kYear);
  const QRectF month = plan.sheets.front().months.front().rectMm;
  const double toPixels = dpi / 25.4;
  const double perPagePixel = month.width() / hiyomi::kClassicPageWidth;
  return {(month.x() + 17 * perPagePixel) * toPixels, (month.y() + 9 * perPagePixel) * toPixels,
          420 * perPagePixel * toPixels, 280 * perPagePixel * toPixels};
}

bool Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

int MeasureColour(const std::filesystem::path& work) {
  std::filesystem::create_directories(work / "Html");
  const QImage chart = Chart();
  std::printf("CIEDE2000 against lcms in floating point, %d patches; mean / largest\n", kColumns * kRows);
  for (const auto& [space, profile] : {std::pair{"Adobe RGB", AdobeRgb()}, std::pair{"Display P3", DisplayP3()}}) {
    for (const char* format : {"jpg", "png"}) {
      QImage tagged = chart;
      tagged.setColorSpace(QColorSpace::fromIccProfile(profile));
      const std::string file = (work / (std::string(space).substr(0, 5) + "." + format)).string();
      tagged.save(QString::fromStdString(file), nullptr, 95);
      QImage decoded(QString::fromStdString(file));
      const std::vector<cmsCIELab> truth = TruePatches(decoded, profile);
      decoded.setColorSpace(QColorSpace());
      const Spread untreated = Differences(decoded, QRectF(decoded.rect()), truth);

      const LayoutSettings settings = MonthPictureLayout(file);
      const hiyomi::YearExportResult png =
          hiyomi::ExportYear(settings, work.string(), kYear, hiyomi::ExportFormat::Png, {}, {}, kDpi);
      const hiyomi::YearExportResult pdf =
          hiyomi::ExportYear(settings, work.string(), kYear, hiyomi::ExportFormat::Pdf, {}, {}, kDpi);
      if (!png.ok || !pdf.ok) {
        std::fprintf(stderr, "export failed: %s%s\n", png.error.c_str(), pdf.error.c_str());
        return 1;
      }
      const QString sheet = QString::fromStdString((work / "sheet").string());
      if (!Run("pdftoppm", {"-r", "150", "-f", "1", "-l", "1", "-png", "-singlefile",
                            QString::fromStdString(pdf.files.front()), sheet})) {
        std::fputs("pdftoppm failed\n", stderr);
        return 1;
      }
      const Spread inPng = Differences(QImage(QString::fromStdString(png.files.front())), BoxOnPage(), truth);
      const Spread inPdf = Differences(QImage(sheet + ".png"), BoxOnSheet(150), truth);
      std::printf("%-10s %s: PNG %.2f / %.2f   PDF %.2f / %.2f   (taken as sRGB: %.2f / %.2f)\n", space, format,
                  inPng.mean, inPng.most, inPdf.mean, inPdf.most, untreated.mean, untreated.most);
    }
  }
  return 0;
}

// ---- sharpness ---------------------------------------------------------

// Grey (0..1) of each pixel.
std::vector<double> Greys(const QImage& image) {
  std::vector<double> greys;
  greys.reserve(std::size_t(image.width()) * std::size_t(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) greys.push_back(qGray(image.pixel(x, y)) / 255.0);
  }
  return greys;
}

// SSIM of the grey values, over 8 x 8 windows a step of 4 apart.
double Ssim(const QImage& a, const QImage& b) {
  const std::vector<double> x = Greys(a), y = Greys(b);
  const int width = a.width();
  constexpr double c1 = 0.01 * 0.01, c2 = 0.03 * 0.03;
  double total = 0;
  int windows = 0;
  for (int top = 0; top + 8 <= a.height(); top += 4) {
    for (int left = 0; left + 8 <= width; left += 4) {
      double mx = 0, my = 0, xx = 0, yy = 0, xy = 0;
      for (int v = top; v < top + 8; ++v) {
        for (int u = left; u < left + 8; ++u) {
          const double p = x[std::size_t(v * width + u)], q = y[std::size_t(v * width + u)];
          mx += p, my += q, xx += p * p, yy += q * q, xy += p * q;
        }
      }
      mx /= 64, my /= 64;
      const double vx = xx / 64 - mx * mx, vy = yy / 64 - my * my, cov = xy / 64 - mx * my;
      total += ((2 * mx * my + c1) * (2 * cov + c2)) / ((mx * mx + my * my + c1) * (vx + vy + c2));
      ++windows;
    }
  }
  return total / windows;
}

double GreyDeviation(const QImage& image) {
  const std::vector<double> greys = Greys(image);
  double mean = 0, square = 0;
  for (const double g : greys) mean += g;
  mean /= static_cast<double>(greys.size());
  for (const double g : greys) square += (g - mean) * (g - mean);
  return std::sqrt(square / static_cast<double>(greys.size()));
}

// The month box of a page at 300 dpi with the photo fitted by cover, as
// drawn, and the part of the photo it shows.
struct DrawnBox {
  QImage pixels;
  QRect source;
};

DrawnBox DrawBox(const std::string& photo, QSize box) {
  LayoutSettings settings = MonthPictureLayout(photo);
  settings.month.width = box.width();
  settings.month.height = box.height();
  hiyomi::MonthPage page;
  hiyomi::ComposeMonthPage(page, settings, kYear, 5, nullptr, kDpi);
  const QImage rendered = hiyomi::RenderMonthPage(page, kDpi);
  return {rendered.copy(hiyomi::DeviceRect(page.monthBox.drawn, kDpi / 96.0)), page.monthBox.source};
}

int MeasureSharpness(const std::filesystem::path& work, const std::string& photo) {
  std::filesystem::create_directories(work);
  const DrawnBox drawn = DrawBox(photo, QSize(420, 280));
  const QString reference = QString::fromStdString((work / "lanczos.png").string());
  const QRect s = drawn.source;
  if (!Run("convert", {QString::fromStdString(photo), "-crop",
                       QString("%1x%2+%3+%4").arg(s.width()).arg(s.height()).arg(s.x()).arg(s.y()), "+repage",
                       "-filter", "Lanczos", "-resize",
                       QString("%1x%2!").arg(drawn.pixels.width()).arg(drawn.pixels.height()), reference})) {
    std::fputs("convert failed\n", stderr);
    return 1;
  }
  std::printf("24-megapixel photo into a %dx%d box at %d dpi: SSIM against ImageMagick's Lanczos %.4f\n",
              drawn.pixels.width(), drawn.pixels.height(), kDpi,
              Ssim(drawn.pixels, QImage(reference).convertToFormat(QImage::Format_RGB32)));

  QImage stripes(6000, 4000, QImage::Format_RGB32);
  for (int y = 0; y < stripes.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(stripes.scanLine(y));
    for (int x = 0; x < stripes.width(); ++x) row[x] = x % 5 < 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
  }
  const std::string stripesFile = (work / "stripes.jpg").string();
  stripes.save(QString::fromStdString(stripesFile), nullptr, 95);
  const DrawnBox flat = DrawBox(stripesFile, QSize(200, 133));
  std::printf("period-5 stripes, 6000 pixels into %d: grey standard deviation %.4f\n", flat.pixels.width(),
              GreyDeviation(flat.pixels));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "colour") == 0) return MeasureColour(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "sharpness") == 0) return MeasureSharpness(argv[2], argv[3]);
  return Usage();
}
