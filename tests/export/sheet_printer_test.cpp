#include "export/sheet_printer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPdfWriter>
#include <QString>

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
  EXPECT_EQ(writer.pageLayout().pageSize().id(), QPageSize::A4);
  EXPECT_TRUE(writer.pageLayout().margins().isNull());
}

TEST(PrintSheets, DeviceThatCannotBeDrawnOnIsAnError) {
  TemporaryFolder folder;
  const LayoutSettings settings = MakeWorkingFolder(folder.path());
  const std::optional<SheetPlan> plan = PlanSheets({}, 2027);
  ASSERT_TRUE(plan);
  QPdfWriter writer(QString::fromStdString(folder / "no-such-folder/out.pdf"));
  std::vector<int> reported;

  const SheetPrintResult result = PrintSheets(writer, settings, 2027, *plan, 300, [&](int month) { reported.push_back(month); });

  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_TRUE(reported.empty());
}

}  // namespace
}  // namespace hiyomi

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
