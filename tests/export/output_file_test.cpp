/*
 * Checks that ReplaceOutputFile either puts a complete new file in place or leaves the folder as
 * it was. The tests write into temporary folders, most of them over something that is already
 * there, and then compare the result, the bytes on disk and the folder's entries. The failures are
 * real ones from the system: a missing folder, a folder in the way and a file size limit set by
 * FileSizeLimit.
 */
#include "export/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "file_size_limit.h"
#include "test_files.h"

namespace hiyomi {
namespace {

using testing::FileSizeLimit;
using testing::FolderEntries;
using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

const std::vector<std::uint8_t> kEarlier = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};

TEST(ReplaceOutputFile, WritesThePartsInOrderOverAnEarlierFile) {
  TemporaryFolder folder;
  const std::string target = folder / "out.bin";
  WriteBytes(target, kEarlier);
  const std::vector<std::uint8_t> head = {1, 2, 3};
  const std::vector<std::uint8_t> tail = {4, 5};

  // The empty view in the middle must add nothing and must not end the writing early: the tail
  // still follows the head.
  const FileWriteResult result = ReplaceOutputFile(target, {ByteView(head), ByteView(), ByteView(tail)});

  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.error.empty());
  EXPECT_EQ(ReadBytes(target), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"out.bin"});
}

TEST(ReplaceOutputFile, NewFileGetsTheUsualPermissions) {
  TemporaryFolder folder;
  // Fixes the process's mask so that the result does not depend on the caller's: 0666 without the
  // bits of 022 is 0644. The old mask is put back before the first assertion, which could leave
  // the test.
  const mode_t savedMask = ::umask(022);
  const FileWriteResult result = ReplaceOutputFile(folder / "out.bin", {ByteView(kEarlier)});
  ::umask(savedMask);

  ASSERT_TRUE(result.ok);
  struct stat info {};
  ASSERT_EQ(::stat((folder / "out.bin").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(ReplaceOutputFile, MissingFolderFailsWithTheNameAndTheReason) {
  TemporaryFolder folder;
  const FileWriteResult result = ReplaceOutputFile(folder / "Html/out.bin", {ByteView(kEarlier)});

  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("Html/out.bin"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("No such file or directory"), std::string::npos) << result.error;
  // Neither the missing folder nor a temporary file may have been created on the way to the error.
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

TEST(ReplaceOutputFile, NameOfAFolderFailsAndLeavesTheFolderAlone) {
  TemporaryFolder folder;
  std::filesystem::create_directory(folder / "Image01.bmp");
  // A file inside makes the folder non-empty, so the checks below can tell an untouched folder
  // from one that was removed and made again.
  WriteBytes(folder / "Image01.bmp/inside", kEarlier);

  EXPECT_FALSE(ReplaceOutputFile(folder / "Image01.bmp", {ByteView(kEarlier)}).ok);
  // A path that ends in a slash has no file name to write to.
  EXPECT_FALSE(ReplaceOutputFile(folder.path().string() + "/", {ByteView(kEarlier)}).ok);

  EXPECT_TRUE(std::filesystem::is_directory(folder / "Image01.bmp"));
  EXPECT_EQ(ReadBytes(folder / "Image01.bmp/inside"), kEarlier);
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Image01.bmp"});
}

TEST(ReplaceOutputFile, WriteThatRunsOutOfRoomKeepsTheEarlierFileWhole) {
  TemporaryFolder folder;
  const std::string target = folder / "Image01.bmp";
  WriteBytes(target, kEarlier);
  const std::vector<std::uint8_t> large(256 * 1024, 0xAB);

  FileWriteResult result;
  {
    // The limit holds for the whole process, so it ends with this block, before the checks. At
    // 4096 bytes it stops the 256 KiB write partway, after some data may already have reached the
    // disk.
    FileSizeLimit limit(4096);
    result = ReplaceOutputFile(target, {ByteView(large)});
  }

  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("Image01.bmp"), std::string::npos) << result.error;
  EXPECT_EQ(ReadBytes(target), kEarlier);
  // The partly written data must not stay behind under any other name either.
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Image01.bmp"});
}

}  // namespace
}  // namespace hiyomi
