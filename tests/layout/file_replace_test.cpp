#include "layout/file_replace.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace hiyomi {
namespace {

namespace fs = std::filesystem;
using ::hiyomi::testing::ReadBytes;
using ::hiyomi::testing::TempFolder;
using ::hiyomi::testing::WriteBytes;

std::size_t EntryCount(const fs::path& folder) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(FileReplaceTest, CreatesAndReplacesFilesKeepingTheirPermissions) {
  TempFolder folder;
  const std::string path = folder.file("日本語.cfg");
  ASSERT_TRUE(ReplaceFileContents(path, "first").ok);
  EXPECT_EQ(ReadBytes(path), "first");

  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  const FileWriteResult result = ReplaceFileContents(path, "second");
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.error.empty());
  EXPECT_EQ(ReadBytes(path), "second");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
  EXPECT_EQ(EntryCount(folder.path()), 1u);
}

TEST(FileReplaceTest, ANameOfTheLongestLengthCanBeWritten) {
  TempFolder folder;
  std::string name;
  while (name.size() + 3 + 4 <= 255) name += "暦";
  name += ".cfg";
  ASSERT_TRUE(ReplaceFileContents(folder.file(name), "x").ok);
  EXPECT_EQ(ReadBytes(folder.file(name)), "x");
}

TEST(FileReplaceTest, ASymbolicLinkStaysAndItsTargetIsReplaced) {
  TempFolder folder;
  WriteBytes(folder.file("real.cfg"), "old");
  fs::create_symlink("real.cfg", folder.path() / "link.cfg");
  ASSERT_TRUE(ReplaceFileContents(folder.file("link.cfg"), "new").ok);
  EXPECT_TRUE(fs::is_symlink(folder.path() / "link.cfg"));
  EXPECT_EQ(ReadBytes(folder.file("real.cfg")), "new");
}

TEST(FileReplaceTest, FailuresAreReportedAndLeaveNothingBehind) {
  TempFolder folder;
  const FileWriteResult missingFolder = ReplaceFileContents(folder.file("no/such.cfg"), "x");
  EXPECT_FALSE(missingFolder.ok);
  EXPECT_NE(missingFolder.error.find(folder.file("no/such.cfg")), std::string::npos);

  fs::create_directory(folder.path() / "dir.cfg");
  EXPECT_FALSE(ReplaceFileContents(folder.file("dir.cfg"), "x").ok);
  EXPECT_TRUE(fs::is_directory(folder.path() / "dir.cfg"));
  EXPECT_EQ(EntryCount(folder.path()), 1u);
}

// A write that breaks off half-way (here: the file size limit of the
// process) must leave the old file as it was.
TEST(FileReplaceTest, AWriteThatBreaksOffKeepsTheOldFileWhole) {
  TempFolder folder;
  const std::string path = folder.file("p.cfg");
  const std::string old = "[Day]\nCol=7\n";
  WriteBytes(path, old);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileWriteResult result = ReplaceFileContents(path, std::string(1000, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(EntryCount(folder.path()), 1u);
}

}  // namespace
}  // namespace hiyomi
