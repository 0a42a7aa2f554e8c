// Measures how long composing and rendering one month page takes, for each
// preset of a working folder and for a layout whose month picture is a
// 50-megapixel photo, and how much memory the photo's month needs at most.
//
//   page_bench [FOLDER] [--save DIR]
//
// FOLDER is a working folder with config/*.cfg and the pictures the presets
// name (default: the sample folder of the source tree). With --save, the
// pages of each preset are written as PNG files into DIR.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "layout/layout_settings.h"
#include "layout/preset_file.h"
#include "page/compose.h"
#include "page/picture_cache.h"
#include "page/render.h"

namespace {

using hiyomi::LayoutSettings;
using hiyomi::MonthPage;

constexpr int kRounds = 5;

struct Timing {
  std::vector<double> compose;
  std::vector<double> render;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double Milliseconds(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

// The process's peak resident memory. VmHWM starts afresh with the program,
// where getrusage would also count what the forking parent held.
long PeakMemoryMb() {
  QFile status("/proc/self/status");
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLong() / 1024;
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// Composes and renders every month `rounds` times. With a cache, unchanged
// pictures are decoded once, as in a year's export; without, every picture
// is decoded for every page.
Timing RunMonths(const LayoutSettings& settings, int rounds, bool cached, const QString& saveAs) {
  Timing timing;
  hiyomi::PictureCache cache;
  for (int round = 0; round < rounds; ++round) {
    for (int month = 1; month <= 12; ++month) {
      MonthPage page;
      QElapsedTimer timer;
      timer.start();
      hiyomi::ComposeMonthPage(page, settings, 2007, month, cached ? &cache : nullptr);
      timing.compose.push_back(Milliseconds(timer));
      timer.start();
      const QImage image = hiyomi::RenderMonthPage(page);
      timing.render.push_back(Milliseconds(timer));
      if (round == 0 && !saveAs.isEmpty()) image.save(saveAs.arg(month, 2, 10, QChar('0')));
    }
  }
  return timing;
}

void Report(const char* what, const Timing& timing) {
  std::vector<double> total;
  for (std::size_t i = 0; i < timing.compose.size(); ++i) total.push_back(timing.compose[i] + timing.render[i]);
  std::printf("  %-9s compose %7.2f ms  render %7.2f ms  month %7.2f ms (median of %zu)\n", what,
              Median(timing.compose), Median(timing.render), Median(total), total.size());
}

int BenchPresets(const QString& folder, const QString& saveDir) {
  const QDir config(folder + "/config");
  const QStringList presets = config.entryList({"*.cfg"}, QDir::Files, QDir::Name);
  if (presets.isEmpty()) {
    std::fprintf(stderr, "page_bench: no presets in %s\n", qPrintable(config.path()));
    return 1;
  }
  // Preset paths are relative to the working folder.
  if (!QDir::setCurrent(folder)) return 1;
  for (const QString& name : presets) {
    LayoutSettings settings;
    hiyomi::LoadPresetFile(settings, config.filePath(name).toStdString());
    std::printf("%s\n", qPrintable(name));
    QString saveAs;
    if (!saveDir.isEmpty()) saveAs = saveDir + "/" + QFileInfo(name).completeBaseName() + "-%1.png";
    RunMonths(settings, 1, false, {});  // fonts and readers warm up
    Report("fresh", RunMonths(settings, kRounds, false, saveAs));
    Report("cached", RunMonths(settings, kRounds, true, {}));
  }
  return 0;
}

// The 50-megapixel month, run in its own process so that its peak memory
// is its own.
int BenchLargePhoto(const QString& photo) {
  LayoutSettings settings;
  settings.month.pict = photo.toStdString();
  settings.month.left = 0;
  settings.month.top = 14;
  settings.month.width = 455;
  settings.month.height = 180;
  settings.day.col = 7;
  settings.day.space = 1;
  settings.day.left = 3;
  settings.day.top = 226;
  settings.day.width = 64;
  settings.day.height = 37;
  settings.day.dateStr = 1;
  settings.day.fontSize = 11;
  settings.day.font = "ＭＳ Ｐゴシック";
  Report("fresh", RunMonths(settings, 1, false, {}));
  std::printf("  peak memory %ld MB\n", PeakMemoryMb());
  std::fflush(stdout);
  return 0;
}

int BenchLargePhotoProcess() {
  QTemporaryDir dir;
  const QString photo = dir.filePath("photo.jpg");
  {
    QImage image(8660, 5773, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        // Smooth shapes with grain, which compresses about as a photo does.
        const unsigned grain = (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u) >> 26;
        line[x] = qRgb((x / 40 + y / 30 + grain) & 255, (128 + (x - y) / 50 + grain) & 255,
                       ((x * y / 50000) + grain) & 255);
      }
    }
    QImageWriter writer(photo);
    writer.setQuality(85);
    if (!writer.write(image)) return 1;
  }
  std::printf("50-megapixel photo (8660 x 5773, %.1f MB JPEG)\n", QFileInfo(photo).size() / 1048576.0);
  std::fflush(stdout);
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(QCoreApplication::applicationFilePath(), {"--large-photo", photo});
  child.waitForFinished(-1);
  return child.exitCode();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() == 2 && args[0] == "--large-photo") return BenchLargePhoto(args[1]);

  QString folder = QStringLiteral(HIYOMI_SAMPLE_DIR);
  QString saveDir;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--save" && i + 1 < args.size()) {
      saveDir = QDir(args[++i]).absolutePath();
    } else {
      folder = QDir(args[i]).absolutePath();
    }
  }
  const int presets = BenchPresets(folder, saveDir);
  const int photo = BenchLargePhotoProcess();
  return presets != 0 ? presets : photo;
}
