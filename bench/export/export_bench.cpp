// Times ExportYear inside one process: the first run, which decodes every
// picture, and the runs after it, with the process's peak memory.
//
//   export_bench WORKDIR PRESET [--year Y] [--format bmp|png|pdf] [--runs N]
//
// WORKDIR is the working folder (pictures are found from it, pages go to
// its Html folder); PRESET is a preset file, absolute or below WORKDIR.

#include <sys/resource.h>

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "export/year_export.h"
#include "layout/layout_settings.h"
#include "layout/preset_file.h"

namespace {

int Usage() {
  std::fputs("usage: export_bench WORKDIR PRESET [--year Y] [--format bmp|png|pdf] [--runs N]\n", stderr);
  return 2;
}

double PeakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string workDir = argv[1];
  const std::string preset = argv[2];
  int year = 2007;
  int runs = 7;
  std::string formatName = "bmp";
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--year") == 0 && i + 1 < argc) {
      year = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--format") == 0 && i + 1 < argc) {
      formatName = argv[++i];
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else {
      return Usage();
    }
  }
  const std::optional<hiyomi::ExportFormat> format = hiyomi::ParseExportFormat(formatName);
  if (!format || runs < 1) return Usage();

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (!QDir::setCurrent(QString::fromStdString(workDir))) {
    std::fprintf(stderr, "export_bench: no folder %s\n", workDir.c_str());
    return 1;
  }
  hiyomi::LayoutSettings settings;
  if (!hiyomi::LoadPresetFile(settings, preset)) {
    std::fprintf(stderr, "export_bench: cannot read %s\n", preset.c_str());
    return 1;
  }

  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const hiyomi::YearExportResult result = hiyomi::ExportYear(settings, ".", year, *format);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!result.ok) {
      std::fprintf(stderr, "export_bench: %s\n", result.error.c_str());
      return 1;
    }
  }

  std::printf("ExportYear %s %s %d: first run %.1f ms", preset.c_str(), formatName.c_str(), year, times.front());
  if (times.size() > 1) {
    std::vector<double> later(times.begin() + 1, times.end());
    std::sort(later.begin(), later.end());
    std::printf(", median of the %zu runs after it %.1f ms", later.size(), later[later.size() / 2]);
  }
  std::printf(", peak memory %.1f MB\n", PeakMegabytes());
  return 0;
}
