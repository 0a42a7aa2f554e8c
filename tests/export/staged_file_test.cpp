/*
 * Checks, on real files in a temporary folder, that a file is replaced as a whole or not at all.
 * New contents first go into a second file in the same folder, and a commit puts them in the
 * target's place. StagedFile lets the caller wait between these steps, while ReplaceFileContents
 * does everything in one call. Many tests list the folder afterwards, so that a second file left
 * behind would show.
 */
#include "export/staged_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "test_files.h"

namespace hiyomi {
namespace {

using testing::FolderEntries;
using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

const std::vector<std::uint8_t> kEarlier = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};

// Lowers the largest file size this process may write, so that a write runs
// out of room the way it does on a full disk (EFBIG in place of ENOSPC).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error that the tested code can report. This has to happen
    // before the limit is lowered.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    // Only the soft limit goes down. The hard limit stays as it was, so the destructor can raise
    // the soft one again without special rights.
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // The limit is restored before the handler, so the signal is never deadly while the limit is
  // still low.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // The limit and the handler belong to the whole process, and a copy would restore them a second
  // time at some other moment.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(ReplaceFileContents, WritesThePartsInOrderAndReplacesAnEarlierFile) {
  TemporaryFolder folder;
  const std::string target = folder / "out.bin";
  WriteBytes(target, kEarlier);
  const std::vector<std::uint8_t> head = {1, 2, 3};
  const std::vector<std::uint8_t> tail = {4, 5};

  const FileWriteResult result = ReplaceFileContents(target, {ByteView(head), ByteView(tail)});

  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.error.empty());
  EXPECT_EQ(ReadBytes(target), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"out.bin"});
}

TEST(ReplaceFileContents, NewFileGetsTheUsualPermissions) {
  TemporaryFolder folder;
  // The mask also belongs to the whole process, so it is fixed for this one call and put back at
  // once. New files then get 0666 without 022, which is 0644; a file kept at the 0600 that mkstemp
  // gives would fail here.
  const mode_t savedMask = ::umask(022);
  const FileWriteResult result = ReplaceFileContents(folder / "out.bin", {ByteView(kEarlier)});
  ::umask(savedMask);

  ASSERT_TRUE(result.ok);
  struct stat info {};
  ASSERT_EQ(::stat((folder / "out.bin").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(ReplaceFileContents, MissingFolderFailsWithAReason) {
  TemporaryFolder folder;
  const FileWriteResult result = ReplaceFileContents(folder / "Html/out.bin", {ByteView(kEarlier)});

  EXPECT_FALSE(result.ok);
  // The reason has to name the target the caller asked for. The missing folder must not be created
  // on the way, which the empty listing checks.
  EXPECT_NE(result.error.find("Html/out.bin"), std::string::npos) << result.error;
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

TEST(ReplaceFileContents, NameOfAFolderFailsAndLeavesTheFolderAlone) {
  TemporaryFolder folder;
  std::filesystem::create_directory(folder / "Image01.bmp");
  // The file inside would reveal a folder that was emptied or replaced, which checking for a
  // folder alone would miss.
  WriteBytes(folder / "Image01.bmp/inside", kEarlier);

  const FileWriteResult result = ReplaceFileContents(folder / "Image01.bmp", {ByteView(kEarlier)});

  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Image01.bmp"));
  EXPECT_EQ(ReadBytes(folder / "Image01.bmp/inside"), kEarlier);
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Image01.bmp"});
}

TEST(ReplaceFileContents, NameEndingInASlashFails) {
  TemporaryFolder folder;
  // With a slash at the end there is no file name left to write to, even though the folder exists.
  EXPECT_FALSE(ReplaceFileContents(folder.path().string() + "/", {ByteView(kEarlier)}).ok);
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

TEST(ReplaceFileContents, WriteThatRunsOutOfRoomKeepsTheEarlierFileWhole) {
  TemporaryFolder folder;
  const std::string target = folder / "Image01.bmp";
  WriteBytes(target, kEarlier);
  const std::vector<std::uint8_t> large(256 * 1024, 0xAB);

  FileWriteResult result;
  {
    // The 256 KiB cannot fit under 4096 bytes, so the write fails part of the way. The limit ends
    // with this block, before the checks, so that it does not also apply to what the test itself
    // writes.
    FileSizeLimit limit(4096);
    result = ReplaceFileContents(target, {ByteView(large)});
  }

  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(ReadBytes(target), kEarlier);
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Image01.bmp"});
}

TEST(StagedFile, TargetAppearsOnlyAtCommit) {
  TemporaryFolder folder;
  const std::string target = folder / "out.bin";
  WriteBytes(target, kEarlier);
  const std::vector<std::uint8_t> fresh = {9, 9, 9};

  StagedFile staged(target, {ByteView(fresh)});
  ASSERT_TRUE(staged.ok()) << staged.error();
  EXPECT_EQ(ReadBytes(target), kEarlier);
  // The two entries are the earlier file and the staged one waiting beside it.
  EXPECT_EQ(FolderEntries(folder.path()).size(), 2u);

  EXPECT_TRUE(staged.Commit());
  EXPECT_EQ(ReadBytes(target), fresh);
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"out.bin"});
}

TEST(StagedFile, UncommittedFileIsRemovedAndTheEarlierFileStays) {
  TemporaryFolder folder;
  const std::string target = folder / "out.bin";
  WriteBytes(target, kEarlier);
  {
    StagedFile staged(target, {ByteView(std::vector<std::uint8_t>{9, 9, 9})});
    // Moving hands the staged file over to moved. Both objects end with this block without a
    // Commit, and together they must remove the staged file and leave the target alone.
    StagedFile moved(std::move(staged));
    ASSERT_TRUE(moved.ok());
  }
  EXPECT_EQ(ReadBytes(target), kEarlier);
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"out.bin"});
}

}  // namespace
}  // namespace hiyomi
