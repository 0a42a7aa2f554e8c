#include "export/output_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/output_file.h"
#include "export/replace_journal.h"
#include "killed_replace.h"
#include "test_files.h"

namespace hiyomi {
namespace {

using testing::FolderEntries;
using testing::HoldsTheNewSetAlone;
using testing::LeaveKilledReplace;
using testing::PageBytes;
using testing::PageName;
using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

// The pages of the new set, written beside the earlier ones.
std::vector<StagedFile> StageNewPages(const TemporaryFolder& folder, int pages) {
  std::vector<StagedFile> staged;
  for (int month = 1; month <= pages; ++month) {
    const std::vector<std::uint8_t> bytes = PageBytes('n', month);
    staged.push_back(StageOutputFile(folder / PageName(month), {ByteView(bytes)}));
  }
  return staged;
}

class KilledAmongTheRenames : public ::testing::TestWithParam<int> {};

// Wherever the killed run stopped, the next run's claim leaves the new set
// whole, the earlier cover removed, and no journal or temporary file.
TEST_P(KilledAmongTheRenames, TheNextClaimCompletesTheNewSet) {
  TemporaryFolder html;
  LeaveKilledReplace(html.path(), GetParam());

  std::string error;
  ASSERT_TRUE(ClaimOutputFolder(html.path().string(), error)) << error;

  EXPECT_TRUE(HoldsTheNewSetAlone(html.path())) << ::testing::PrintToString(FolderEntries(html.path()));
}

INSTANTIATE_TEST_SUITE_P(RenamesDone, KilledAmongTheRenames, ::testing::Values(0, 1, 7, 12));

// Killed while its journal was being written: no rename was made, so the
// earlier set stays as it was and the unfinished files go.
TEST(ClaimOutputFolder, AJournalNotWrittenWholeLeavesTheEarlierSet) {
  TemporaryFolder html;
  WriteBytes(html / PageName(1), PageBytes('o', 1));
  WriteBytes(html / ".hiyomi-501.tmp", PageBytes('n', 1));
  WriteBytes(html / ".hiyomi-502.tmp", {'h', 'i', 'y', 'o', 'm', 'i', '-', 'j'});

  std::string error;
  ASSERT_TRUE(ClaimOutputFolder(html.path().string(), error)) << error;

  EXPECT_EQ(ReadBytes(html / PageName(1)), PageBytes('o', 1));
  EXPECT_EQ(FolderEntries(html.path()), std::vector<std::string>{PageName(1)});
}

// A second run into the same folder is refused while the first holds it,
// and puts nothing right under the first one's hands.
TEST(ClaimOutputFolder, ASecondRunIsRefusedWhileTheFirstHoldsTheFolder) {
  TemporaryFolder html;
  std::string error;
  std::optional<OutputLock> first = ClaimOutputFolder(html.path().string(), error);
  ASSERT_TRUE(first) << error;
  LeaveKilledReplace(html.path(), 3);

  EXPECT_FALSE(ClaimOutputFolder(html.path().string(), error));
  EXPECT_NE(error.find("another run"), std::string::npos) << error;
  EXPECT_NE(error.find(html.path().string()), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::exists(ReplaceJournalPath(html.path().string())));

  first.reset();
  EXPECT_TRUE(ClaimOutputFolder(html.path().string(), error)) << error;
  EXPECT_TRUE(HoldsTheNewSetAlone(html.path()));
}

TEST(ClaimOutputFolder, AFolderThatIsNotThereIsRefusedWithTheReason) {
  TemporaryFolder folder;
  std::string error;
  EXPECT_FALSE(ClaimOutputFolder(folder / "Html", error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(ReplaceOutputSet, ReplacesEveryFileRemovesTheOnesGoneAndLeavesNoJournal) {
  TemporaryFolder html;
  for (int number = 0; number <= 12; ++number) WriteBytes(html / PageName(number), PageBytes('o', number));
  std::vector<StagedFile> staged = StageNewPages(html, 12);

  const OutputSetResult result = ReplaceOutputSet(html.path().string(), staged, {html / PageName(0)});

  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.replaced.size(), 12u);
  EXPECT_EQ(result.replaced.back(), html / PageName(12));
  EXPECT_TRUE(HoldsTheNewSetAlone(html.path()));
}

// Without room for the journal nothing is renamed: the earlier set stays.
TEST(ReplaceOutputSet, AJournalThatCannotBeWrittenChangesNothing) {
  TemporaryFolder html;
  for (int month = 1; month <= 12; ++month) WriteBytes(html / PageName(month), PageBytes('o', month));
  std::vector<StagedFile> staged = StageNewPages(html, 12);
  std::filesystem::create_directory(ReplaceJournalPath(html.path().string()));

  const OutputSetResult result = ReplaceOutputSet(html.path().string(), staged);

  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find(".hiyomi-journal"), std::string::npos) << result.error;
  EXPECT_TRUE(result.replaced.empty());
  staged.clear();
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(ReadBytes(html / PageName(month)), PageBytes('o', month));
  EXPECT_EQ(FolderEntries(html.path()).size(), 13u);
}

}  // namespace
}  // namespace hiyomi
