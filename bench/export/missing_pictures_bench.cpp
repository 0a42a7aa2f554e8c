// Times FindMissingPictures, the check a print makes before it begins, for
// a year whose twelve month pictures are 24-megapixel JPEGs (made by
// bench/make_photos.sh), all of them readable, and once with one of them
// cut short; with the CPU time the check takes on all its threads.
//
//   missing_pictures_bench PICTURES [--runs N]
//
// PICTURES holds month01.jpg .. month12.jpg.

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "export/missing_pictures.h"
#include "layout/layout_settings.h"

namespace {

// The CPU time of the process's threads so far.
double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Figures {
  double seconds;     // median wall time
  double cpuSeconds;  // mean CPU time of a run
  std::size_t found;
};

Figures Measure(const hiyomi::LayoutSettings& settings, int runs) {
  std::vector<double> seconds;
  std::size_t found = 0;
  const double cpuBefore = CpuSeconds();
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    found = hiyomi::FindMissingPictures(settings, 2027).size();
    seconds.push_back(timer.nsecsElapsed() / 1e9);
  }
  std::sort(seconds.begin(), seconds.end());
  return {seconds[seconds.size() / 2], (CpuSeconds() - cpuBefore) / runs, found};
}

void Print(const char* what, const Figures& figures, int runs) {
  std::printf("%s: %.0f ms (median of %d), %.0f ms CPU time, %zu missing\n", what, figures.seconds * 1000, runs,
              figures.cpuSeconds * 1000, figures.found);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc < 2) {
    std::fputs("usage: missing_pictures_bench PICTURES [--runs N]\n", stderr);
    return 2;
  }
  const std::string pictures = argv[1];
  const int runs = argc > 3 && std::strcmp(argv[2], "--runs") == 0 ? std::max(1, std::atoi(argv[3])) : 5;

  hiyomi::LayoutSettings settings;
  settings.month.pict = pictures + "/month%M.jpg";
  settings.month.width = 455;
  settings.month.height = 300;
  settings.month.fit = 1;
  Print("twelve 24-megapixel JPEGs, all readable", Measure(settings, runs), runs);

  QTemporaryDir folder;
  QFile whole(QString::fromStdString(pictures + "/month07.jpg"));
  QFile cut(folder.filePath("cut.jpg"));
  if (!whole.open(QIODevice::ReadOnly) || !cut.open(QIODevice::WriteOnly)) return 1;
  cut.write(whole.read(whole.size() / 2));
  cut.close();
  settings.month.pictByMonth[6] = cut.fileName().toStdString();
  Print("the same with July cut short", Measure(settings, runs), runs);
  return 0;
}
