/*
 * Checks that files are replaced as a whole or not at all. New contents go into a temporary file
 * beside the target and take its name only on success, either in one call through
 * ReplaceFileContents or in steps through StagedFile, where Commit does the replacing. After most
 * steps the tests count the folder's entries, because a forgotten temporary file shows there even
 * when the target's contents are right.
 */
#include "layout/file_replace.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "temp_folder.h"

namespace hiyomi {
namespace {

namespace fs = std::filesystem;
using ::hiyomi::testing::ReadBytes;
using ::hiyomi::testing::TempFolder;
using ::hiyomi::testing::WriteBytes;

// Counts direct entries only, hidden names included, so a leftover temporary file with a leading
// dot raises the number. Subfolders count as one.
std::size_t EntryCount(const fs::path& folder) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(FileReplaceTest, CreatesAndReplacesFilesKeepingTheirPermissions) {
  TempFolder folder;
  const std::string path = folder.file("日本語.cfg");
  ASSERT_TRUE(ReplaceFileContents(path, "first").ok);
  EXPECT_EQ(ReadBytes(path), "first");

  // chmod is not subject to the umask, so the mode is exactly 0640 before the second write, and a
  // replacement must carry it over.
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
  // One 暦 is 3 bytes in UTF-8 and the suffix 4. The loop last adds at 246 bytes and stops at 249,
  // giving a name of 253 bytes. A temporary name made by adding .tmp to it would need 257 and pass
  // the limit of 255, so the temporary name cannot be built that way.
  std::string name;
  while (name.size() + 3 + 4 <= 255) name += "暦";
  name += ".cfg";
  ASSERT_TRUE(ReplaceFileContents(folder.file(name), "x").ok);
  EXPECT_EQ(ReadBytes(folder.file(name)), "x");
}

// A link named as the target gives way to the new file; the file it points
// to, wherever that lies, stays as it was.
TEST(FileReplaceTest, ASymbolicLinkIsReplacedAndItsTargetLeftAlone) {
  TempFolder folder;
  TempFolder elsewhere;
  WriteBytes(elsewhere.file("real.cfg"), "old");
  fs::create_symlink(elsewhere.file("real.cfg"), folder.path() / "link.cfg");
  // A dangling link looks absent to a check that follows links, yet its name is taken. Writing
  // through it would create missing.cfg in the other folder, which is checked below.
  fs::create_symlink(elsewhere.file("missing.cfg"), folder.path() / "dangling.cfg");

  ASSERT_TRUE(ReplaceFileContents(folder.file("link.cfg"), "new").ok);
  ASSERT_TRUE(ReplaceFileContents(folder.file("dangling.cfg"), "new").ok);

  for (const char* name : {"link.cfg", "dangling.cfg"}) {
    // symlink_status looks at the entry itself; plain status would follow a remaining link and
    // could report its target as a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.path() / name))) << name;
    EXPECT_EQ(ReadBytes(folder.file(name)), "new") << name;
  }
  EXPECT_EQ(ReadBytes(elsewhere.file("real.cfg")), "old");
  EXPECT_FALSE(fs::exists(elsewhere.path() / "missing.cfg"));
  EXPECT_EQ(EntryCount(folder.path()), 2u);
}

// Only regular files and links are replaced: a named pipe or a device node
// of the target's name stays and the write fails with a message.
TEST(FileReplaceTest, ANamedPipeIsRefusedAndStays) {
  TempFolder folder;
  const std::string path = folder.file("Image01.bmp");
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  const FileWriteResult result = ReplaceFileContents(path, "x");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
  // Only the type is looked at, since opening a pipe for reading would wait for a writer.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path)));
  EXPECT_EQ(EntryCount(folder.path()), 1u);
}

TEST(FileReplaceTest, ADeviceNodeIsRefusedAndStays) {
  // Without root mknod fails, so the test is skipped instead of being reported as a failure.
  if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  TempFolder folder;
  const std::string path = folder.file("null");
  ASSERT_EQ(mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  EXPECT_FALSE(ReplaceFileContents(path, "x").ok);
  EXPECT_TRUE(fs::is_character_file(fs::symlink_status(path)));
  EXPECT_EQ(EntryCount(folder.path()), 1u);
}

TEST(FileReplaceTest, AStagedFileReplacesItsTargetOnlyWhenCommitted) {
  TempFolder folder;
  const std::string path = folder.file("Image01.bmp");
  WriteBytes(path, "old");
  const std::string_view parts[] = {"ne", "w"};
  {
    // The parts are written one after the other, so "ne" and "w" make "new". While the object
    // lives, the folder holds the target and the temporary file; leaving the block without Commit
    // removes the latter.
    StagedFile dropped = StagedFile::Write(path, parts, DiskFlush::Skip);
    ASSERT_TRUE(dropped.written().ok);
    EXPECT_EQ(EntryCount(folder.path()), 2u);
  }
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(EntryCount(folder.path()), 1u);

  StagedFile kept = StagedFile::Write(path, parts, DiskFlush::Skip);
  // Writing alone must not touch the target, even though the new contents are already complete.
  EXPECT_EQ(ReadBytes(path), "old");
  ASSERT_TRUE(kept.Commit().ok);
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(EntryCount(folder.path()), 1u);
}

// A file written as it comes, through the descriptor that Open leaves: what
// was written (and can be read back there) replaces the target on Commit; a
// write that failed, given to Close, removes the file and keeps the target.
TEST(FileReplaceTest, AnOpenedFileIsWrittenAsItComesOrDroppedOnAFailedWrite) {
  TempFolder folder;
  const std::string path = folder.file("calendar-2027.pdf");
  WriteBytes(path, "old");

  StagedFile failed = StagedFile::Open(path, DiskFlush::Skip);
  ASSERT_TRUE(failed.written().ok);
  ASSERT_EQ(write(failed.descriptor(), "ha", 2), 2);
  // The caller writes to the descriptor itself, so it has to pass on the error number of a failed
  // write; the two bytes already written are then dropped with the file.
  const FileWriteResult closed = failed.Close(ENOSPC);
  EXPECT_FALSE(closed.ok);
  EXPECT_NE(closed.error.find(path + " (" + std::strerror(ENOSPC) + ")"), std::string::npos) << closed.error;
  // The descriptor is given up at once, so no later write can reach a number that the system may
  // have handed out again.
  EXPECT_EQ(failed.descriptor(), -1);
  // Commit after a failed Close must fail as well, or the incomplete file would replace the old
  // one.
  EXPECT_FALSE(failed.Commit().ok);
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(EntryCount(folder.path()), 1u);

  StagedFile kept = StagedFile::Open(path, DiskFlush::Skip);
  ASSERT_EQ(write(kept.descriptor(), "new", 3), 3);
  char readBack[3] = {};
  // pread needs a descriptor that is open for reading as well as writing, and leaves the write
  // position where it was.
  ASSERT_EQ(pread(kept.descriptor(), readBack, 3, 0), 3);
  EXPECT_EQ(std::string_view(readBack, 3), "new");
  EXPECT_EQ(ReadBytes(path), "old");
  // No Close is needed before Commit when the writes went well.
  ASSERT_TRUE(kept.Commit().ok);
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(EntryCount(folder.path()), 1u);
}

TEST(FileReplaceTest, OnlyTheToolsOwnTemporaryNamesCount) {
  // The whole name must match: a leading dot, one to nine digits and a lower-case .tmp at the end.
  // Nine digits pass and ten do not, which keeps files that merely look similar from being taken
  // for leftovers.
  const std::pair<const char*, bool> cases[] = {
      {".hiyomi-1.tmp", true},         {".hiyomi-123456789.tmp", true}, {".hiyomi-1234567890.tmp", false},
      {".hiyomi-.tmp", false},         {".hiyomi-12a.tmp", false},      {"hiyomi-1.tmp", false},
      {".hiyomi-1.tmp.bmp", false},    {".hiyomi-1.TMP", false},        {"Image01.bmp", false},
  };
  for (const auto& [name, temporary] : cases) EXPECT_EQ(IsTemporaryFileName(name), temporary) << name;
}

TEST(FileReplaceTest, StaleTemporaryFilesAreRemovedAndNothingElse) {
  TempFolder folder;
  WriteBytes(folder.file(".hiyomi-42.tmp"), "stale");
  // This link points at the real image, so the clean-up has to remove the link and leave
  // Image01.bmp as it is.
  fs::create_symlink("Image01.bmp", folder.path() / ".hiyomi-43.tmp");
  // A directory stays even when its name matches, as does a matching file in a subfolder.
  fs::create_directory(folder.path() / ".hiyomi-44.tmp");
  WriteBytes(folder.file("Image01.bmp"), "image");
  WriteBytes(folder.file(".hiyomi-x.tmp"), "other");
  fs::create_directory(folder.path() / "sub");
  WriteBytes(folder.file("sub/.hiyomi-45.tmp"), "elsewhere");

  RemoveStaleTemporaryFiles(folder.path().string());

  EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / ".hiyomi-42.tmp")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / ".hiyomi-43.tmp")));
  EXPECT_TRUE(fs::is_directory(folder.path() / ".hiyomi-44.tmp"));
  EXPECT_EQ(ReadBytes(folder.file("Image01.bmp")), "image");
  EXPECT_EQ(ReadBytes(folder.file(".hiyomi-x.tmp")), "other");
  EXPECT_EQ(ReadBytes(folder.file("sub/.hiyomi-45.tmp")), "elsewhere");
}

TEST(FileReplaceTest, FailuresAreReportedAndLeaveNothingBehind) {
  TempFolder folder;
  // The parent folder is not created for the caller; the write fails and the message names the
  // full path.
  const FileWriteResult missingFolder = ReplaceFileContents(folder.file("no/such.cfg"), "x");
  EXPECT_FALSE(missingFolder.ok);
  EXPECT_NE(missingFolder.error.find(folder.file("no/such.cfg")), std::string::npos);

  fs::create_directory(folder.path() / "dir.cfg");
  EXPECT_FALSE(ReplaceFileContents(folder.file("dir.cfg"), "x").ok);
  EXPECT_TRUE(fs::is_directory(folder.path() / "dir.cfg"));
  // The single entry is dir.cfg, so neither failed write left a temporary file and no folder named
  // "no" was made.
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
  // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
  // the write call fails instead and the error can be reported.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again without privileges. At 100 bytes the
  // 1000-byte write can begin but not finish.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileWriteResult result = ReplaceFileContents(path, std::string(1000, 'x'));
  // Restored before the checks, so that the test program's own output to a file is not held to the
  // small limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  // The old text is shorter than 100 bytes, so a target that had been overwritten in place would
  // show here as x characters.
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(EntryCount(folder.path()), 1u);
}

}  // namespace
}  // namespace hiyomi
