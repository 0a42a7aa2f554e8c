#include "app/settings_template.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace hiyomi {
namespace {

TEST(SettingsTemplateTest, HoldsTheNinetyOneControlsThenTheLawBoxThePrinterAndTheFolderButton) {
  const auto controls = SettingsTemplate();
  ASSERT_EQ(controls.size(), 94u);
  EXPECT_EQ(controls.front().kind, ControlKind::GroupBox);
  EXPECT_STREQ(controls.front().text, "月別");
  EXPECT_EQ(controls[90].number, 1060);  // 日付出力, the last control of the template

  const ControlTemplate& law = controls[91];
  EXPECT_EQ(law.number, 1069);
  EXPECT_EQ(law.kind, ControlKind::CheckBox);
  EXPECT_STREQ(law.text, "最新の祝日法");
  EXPECT_EQ(law.x, 15);
  EXPECT_EQ(law.y, 21);
  EXPECT_EQ(law.width, 60);
  EXPECT_EQ(law.height, 11);
  EXPECT_TRUE(law.visible);

  // Left of the print button "印刷（IE起動）" (177,19 63x14), on its line.
  const ControlTemplate& printer = controls[92];
  EXPECT_EQ(printer.number, 1070);
  EXPECT_EQ(printer.kind, ControlKind::PushButton);
  EXPECT_STREQ(printer.text, "プリンタで印刷");
  EXPECT_EQ(printer.y, 19);
  EXPECT_EQ(printer.height, 14);
  EXPECT_LE(printer.x + printer.width, 177);
  EXPECT_TRUE(printer.visible);

  // The folder button has a row of its own below the template's area, so
  // no control of the template moves.
  const ControlTemplate& folder = controls.back();
  EXPECT_EQ(folder.number, 1071);
  EXPECT_EQ(folder.kind, ControlKind::PushButton);
  EXPECT_STREQ(folder.text, "フォルダを開く");
  EXPECT_TRUE(folder.visible);
  EXPECT_GE(folder.y, kSettingsHeightUnits);
  EXPECT_LE(folder.y + folder.height, kSettingsWindowHeightUnits);
}

TEST(SettingsTemplateTest, NumbersAreUniqueAndExactlyTheUnreachableControlsAreHidden) {
  std::set<int> numbers;
  std::set<int> hiddenNumbers;
  int hiddenLabels = 0;
  for (const ControlTemplate& control : SettingsTemplate()) {
    if (control.number != 0) {
      EXPECT_TRUE(numbers.insert(control.number).second) << control.number;
    }
    if (!control.visible) {
      if (control.number != 0) hiddenNumbers.insert(control.number);
      else ++hiddenLabels;
    }
  }
  EXPECT_EQ(hiddenNumbers, (std::set<int>{1004, 1033, 1051, 1065, 1066, 1067}));
  EXPECT_EQ(hiddenLabels, 3);
}

}  // namespace
}  // namespace hiyomi
