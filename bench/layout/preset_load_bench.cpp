// Times the load of presets at the largest size a preset may have, in the
// shapes that cost the reader most, then the save and the load of a preset
// of the usual size. Usage: preset_load_bench [FOLDER]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "layout/ini_file.h"
#include "layout/layout_settings.h"
#include "layout/preset_file.h"
#include "layout/preset_table.h"

namespace {

std::string ManyShortLines() {
  std::string bytes = "[Day]\r\n";
  while (bytes.size() < hiyomi::kMaxIniFileBytes - 64) bytes += "Filler=0123456789\r\n";
  return bytes + "Col=7\r\n";
}

std::string ManySections() {
  std::string bytes;
  for (int i = 0; bytes.size() < hiyomi::kMaxIniFileBytes - 64; ++i) bytes += "[S" + std::to_string(i) + "]\r\nK=1\r\n";
  return bytes + "[Day]\r\nCol=7\r\n";
}

std::string OneLongLine() { return "[Day]\r\nFont=" + std::string(hiyomi::kMaxIniFileBytes - 32, 'a') + "\r\n"; }

std::string OpenSection() { return "[" + std::string(hiyomi::kMaxIniFileBytes - 32, '\x81') + "\r\n"; }

// A save into an existing preset (which reads the saved bytes back) and a
// load of it, each timed over many rounds.
void TimeUsualPreset() {
  // Every key a preset stores, with a value.
  hiyomi::IniFile every;
  for (const hiyomi::PresetRow& row : hiyomi::PresetTable()) {
    if (row.stored()) every.SetText(row.section, row.key, "1");
  }
  hiyomi::LayoutSettings settings;
  hiyomi::LoadPresetBytes(settings, every.ToBytes());
  const std::string bytes = hiyomi::ComposePresetFile(settings, hiyomi::IniFile()).bytes;
  constexpr int kRounds = 2000;

  const auto saveStart = std::chrono::steady_clock::now();
  std::size_t savedBytes = 0;
  for (int i = 0; i < kRounds; ++i) {
    savedBytes += hiyomi::ComposePresetFile(settings, hiyomi::IniFile::FromBytes(bytes)).bytes.size();
  }
  const std::chrono::duration<double, std::milli> save = std::chrono::steady_clock::now() - saveStart;

  const auto loadStart = std::chrono::steady_clock::now();
  int columns = 0;
  for (int i = 0; i < kRounds; ++i) {
    hiyomi::LayoutSettings loaded;
    hiyomi::LoadPresetBytes(loaded, bytes);
    columns += loaded.day.col;
  }
  const std::chrono::duration<double, std::milli> load = std::chrono::steady_clock::now() - loadStart;

  std::printf("usual preset (%zu bytes): save %.3f ms, load %.3f ms  (%zu, %d)\n", bytes.size(),
              save.count() / kRounds, load.count() / kRounds, savedBytes / kRounds, columns / kRounds);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
  const std::pair<const char*, std::string (*)()> shapes[] = {
      {"many short lines", ManyShortLines},
      {"many sections", ManySections},
      {"one long line", OneLongLine},
      {"open section heading", OpenSection},
  };
  for (const auto& [name, make] : shapes) {
    const std::filesystem::path path = folder / "hiyomi-bench.cfg";
    {
      const std::string bytes = make();
      std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    hiyomi::LayoutSettings settings;
    const auto start = std::chrono::steady_clock::now();
    const hiyomi::PresetLoadResult loaded = hiyomi::LoadPresetFile(settings, path.string());
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%-22s %8.3f s  %s  Day.Col=%d\n", name, seconds.count(),
                loaded ? "loaded" : "not loaded", settings.day.col);
    std::filesystem::remove(path);
  }
  TimeUsualPreset();
  return 0;
}
