/*
 * Prints planned sheets into PDF writers and checks the result, the months reported through the
 * callback and the treatment of pictures that cannot be read. A test makes a working folder, plans
 * the sheets with PlanSheets and hands writer, settings and plan to PrintSheets. The months
 * gathered by the callback show how far the drawing came. The application object made in main must
 * exist before anything is painted.
 */
#include "export/sheet_printer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

#include "test_files.h"
#include "test_layout.h"

namespace hiyomi {
namespace {

using testing::MakeWorkingFolder;
using testing::TemporaryFolder;

TEST(PrintSheets, DrawsEverySheetAndReportsTheMonthsInOrder) {
  TemporaryFolder folder;
  const LayoutSettings settings = MakeWorkingFolder(folder.path());
  const std::optional<SheetPlan> plan = PlanSheets({QPageSize(QPageSize::A4), 1}, 2027);
  ASSERT_TRUE(plan);
  QPdfWriter writer(QString::fromStdString(folder / "out.pdf"));
  std::vector<int> reported;

  const SheetPrintResult result = PrintSheets(writer, settings, 2027, *plan, 300, [&](int month) { reported.push_back(month); });

  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // The test sets no layout on the writer, so this checks what PrintSheets leaves there. With
  // margins in place, the plan's positions would no longer count from the edge of the paper.
  EXPECT_EQ(writer.pageLayout().pageSize().id(), QPageSize::A4);
  EXPECT_TRUE(writer.pageLayout().margins().isNull());
}

TEST(PrintSheets, DeviceThatCannotBeDrawnOnIsAnError) {
  TemporaryFolder folder;
  const LayoutSettings settings = MakeWorkingFolder(folder.path());
  const std::optional<SheetPlan> plan = PlanSheets({}, 2027);
  ASSERT_TRUE(plan);
  // The writer cannot create a file in a folder that does not exist, so painting fails at the
  // start and no month may be reported.
  QPdfWriter writer(QString::fromStdString(folder / "no-such-folder/out.pdf"));
  std::vector<int> reported;

  const SheetPrintResult result = PrintSheets(writer, settings, 2027, *plan, 300, [&](int month) { reported.push_back(month); });

  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_TRUE(reported.empty());
}

// Asked to stop, a print stops drawing at the month whose picture cannot
// be read, and still names every such picture (the caller then keeps
// nothing of it); else it goes on, naming them.
TEST(PrintSheets, AMissingPictureStopsThePrintAtItsMonth) {
  TemporaryFolder folder;
  const LayoutSettings settings = MakeWorkingFolder(folder.path());
  // With two months to a sheet, July is on the fourth sheet and September on the fifth. Finding
  // both in the failures shows that pictures are still checked on sheets after the one where
  // drawing stopped.
  std::filesystem::remove(folder / "pictures/07.png");
  std::filesystem::remove(folder / "pictures/09.png");
  const std::optional<SheetPlan> plan = PlanSheets({}, 2027);
  ASSERT_TRUE(plan);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter stopped(&buffer);
  std::vector<int> reported;

  const SheetPrintResult result =
      PrintSheets(stopped, settings, 2027, *plan, 300, [&](int month) { reported.push_back(month); },
                  MissingPictures::Stop);

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, MissingPicturesStop());
  ASSERT_EQ(result.pictureFailures.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix of
  // month and path. The reason after the colon is left open.
  EXPECT_EQ(result.pictureFailures[0].rfind("2027-07 " + (folder / "pictures/07.png") + ": ", 0), 0u)
      << result.pictureFailures[0];
  EXPECT_EQ(result.pictureFailures[1].rfind("2027-09 " + (folder / "pictures/09.png") + ": ", 0), 0u)
      << result.pictureFailures[1];
  // July itself is not reported, so the callback names only months that were drawn before the
  // stop.
  EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5, 6}));

  // Both other modes finish the print and must name the same pictures in the same order as the
  // stopped one. The empty callback shows that reporting may be left out.
  for (const MissingPictures missing : {MissingPictures::LeaveEmpty, MissingPictures::KeepEarlier}) {
    QPdfWriter writer(QString::fromStdString(folder / "printed.pdf"));
    const SheetPrintResult printed = PrintSheets(writer, settings, 2027, *plan, 300, {}, missing);
    EXPECT_TRUE(printed.ok) << printed.error;
    EXPECT_EQ(printed.pictureFailures, result.pictureFailures);
  }
}

}  // namespace
}  // namespace hiyomi

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
