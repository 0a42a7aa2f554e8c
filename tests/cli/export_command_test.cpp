// hiyomi export killed at random moments: every image it replaces is
// always either the earlier file or the new one, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 100;
constexpr auto kLongestRun = std::chrono::seconds(60);

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A working folder with a layout that needs no pictures, so a run is short.
fs::path MakeWorkingFolder(const fs::path& folder) {
  fs::create_directories(folder / "config");
  fs::create_directories(folder / "Html");
  std::ofstream(folder / "config/a.cfg", std::ios::binary)
      << "[Month]\r\nHeight=90\r\nWidth=455\r\n[Day]\r\nCol=7\r\nLeft=5\r\nTop=120\r\nWidth=63\r\nHeight=48\r\n"
         "Line=1\r\nHead=1\r\nStr=1\r\nDateStr=1\r\nFontSize=14\r\nText_2=1\r\n";
  return folder;
}

// One way to export: a year, in a format.
struct ExportRun {
  int year;
  const char* format;
};

// Starts `hiyomi export` in folder, its output thrown away.
pid_t StartExport(const fs::path& folder, ExportRun run) {
  const std::string program = std::string(std::getenv("HIYOMI_BINARY_DIR")) + "/hiyomi";
  const std::string yearOption = "--year=" + std::to_string(run.year);
  const std::string formatOption = std::string("--format=") + run.format;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execl(program.c_str(), program.c_str(), "export", yearOption.c_str(), formatOption.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

// Waits for the child until the deadline, then kills it; its exit status,
// or -1 when it did not exit by itself.
int Finish(pid_t child, Clock::time_point killAt) {
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (Clock::now() >= killAt) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The exported files of the folder, by name.
std::map<std::string, std::string> Images(const fs::path& html) {
  std::map<std::string, std::string> images;
  for (const auto& entry : fs::directory_iterator(html)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("Image", 0) == 0) images[name] = ReadFile(entry.path());
  }
  return images;
}

// Runs an export to its end; how long it took.
Clock::duration CompleteExport(const fs::path& folder, ExportRun run) {
  const auto started = Clock::now();
  const pid_t child = StartExport(folder, run);
  EXPECT_EQ(Finish(child, started + kLongestRun), 0) << run.year << " " << run.format;
  return Clock::now() - started;
}

// Kills exports of two years in two formats, BMP (with its print images)
// and PNG, at random moments within a run's length, and looks at every
// file after each kill.
TEST(ExportCommandKilled, LeavesEveryImageWholeOldOrNew) {
  const fs::path root = fs::temp_directory_path() / ("hiyomi-kill-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const ExportRun runs[] = {{2028, "bmp"}, {2027, "png"}, {2027, "bmp"}, {2028, "png"}};
  std::map<int, std::map<std::string, std::string>> expected;
  for (int year : {2027, 2028}) {
    const fs::path reference = MakeWorkingFolder(root / std::to_string(year));
    CompleteExport(reference, {year, "bmp"});
    CompleteExport(reference, {year, "png"});
    expected[year] = Images(reference / "Html");
  }
  ASSERT_EQ(expected[2027].size(), 36u);

  const fs::path folder = MakeWorkingFolder(root / "killed");
  std::map<std::string, long long> runMicroseconds;
  for (const char* format : {"bmp", "png"}) {
    runMicroseconds[format] =
        std::chrono::duration_cast<std::chrono::microseconds>(CompleteExport(folder, {2027, format})).count();
  }

  std::mt19937 random(20270101);
  int killed = 0;
  for (int attempt = 0; attempt < kKills; ++attempt) {
    const ExportRun run = runs[attempt % 4];
    std::uniform_int_distribution<long long> moment(0, runMicroseconds[run.format]);
    const pid_t child = StartExport(folder, run);
    if (Finish(child, Clock::now() + std::chrono::microseconds(moment(random))) == -1) ++killed;

    const std::map<std::string, std::string> images = Images(folder / "Html");
    ASSERT_EQ(images.size(), expected[2027].size()) << "attempt " << attempt;
    for (const auto& [name, bytes] : images) {
      ASSERT_TRUE(bytes == expected[2027].at(name) || bytes == expected[2028].at(name))
          << name << " is neither whole image, attempt " << attempt;
    }
  }
  EXPECT_GE(killed, kKills / 2) << "most runs should have been killed part-way";

  CompleteExport(folder, {2028, "bmp"});
  CompleteExport(folder, {2028, "png"});
  EXPECT_EQ(Images(folder / "Html"), expected[2028]);
  for (const auto& entry : fs::directory_iterator(folder / "Html")) {
    EXPECT_EQ(entry.path().filename().string().rfind(".hiyomi-", 0), std::string::npos) << entry.path();
  }
  fs::remove_all(root);
}

}  // namespace
