#include "gui/settings_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>

namespace hiyomi {
namespace {

const ControlTemplate& Numbered(int number) {
  const auto controls = SettingsTemplate();
  return *std::find_if(controls.begin(), controls.end(),
                       [number](const ControlTemplate& control) { return control.number == number; });
}

const ControlTemplate& Group(const std::string& title) {
  const auto controls = SettingsTemplate();
  return *std::find_if(controls.begin(), controls.end(), [&](const ControlTemplate& control) {
    return control.kind == ControlKind::GroupBox && title == control.text;
  });
}

TEST(SettingsTemplateTest, HoldsTheNinetyOneControlsThenTheLawBoxThePrinterButtonAndTheCalendarRows) {
  const auto controls = SettingsTemplate();
  ASSERT_EQ(controls.size(), 203u);
  EXPECT_EQ(controls.front().kind, ControlKind::GroupBox);
  EXPECT_STREQ(controls.front().text, "月別");
  EXPECT_EQ(controls[90].number, 1060);  // 日付出力, the last control of the template

  const ControlTemplate& law = controls[91];
  EXPECT_EQ(law.number, 1069);
  EXPECT_EQ(law.kind, ControlKind::CheckBox);
  EXPECT_STREQ(law.text, "最新の祝日法");
  EXPECT_TRUE(law.visible);

  const ControlTemplate& printer = controls[92];
  EXPECT_EQ(printer.number, 1070);
  EXPECT_EQ(printer.kind, ControlKind::PushButton);
  EXPECT_STREQ(printer.text, "プリンタで印刷");
  EXPECT_TRUE(printer.visible);
  EXPECT_EQ(controls.back().number, 1071);
}

// The year, the holiday law and the preset list head the template, above
// every group; the preset list is wide enough for a long Japanese name.
TEST(SettingsTemplateTest, TheYearTheLawAndThePresetsHeadTheTemplate) {
  int firstGroupTop = 1000;
  for (const ControlTemplate& control : SettingsTemplate()) {
    if (control.kind == ControlKind::GroupBox) firstGroupTop = std::min(firstGroupTop, control.y);
  }
  for (const int number : {1062, 1069, 1030}) {
    EXPECT_LT(Numbered(number).y + 14, firstGroupTop) << number;
    EXPECT_LE(Numbered(number).x + Numbered(number).width, kSettingsPaneWidthUnits) << number;
  }
  EXPECT_GE(Numbered(1030).width, 160);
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

// The picture fits are the group "画像の合わせ方"; the calendar's rows the
// group "暦の内容".
TEST(SettingsTemplateTest, ThePictureFitsAndTheCalendarRowsLieInTheirGroups) {
  // A drop-down list's template height includes its open list.
  const auto inside = [](const ControlTemplate& box, const ControlTemplate& row) {
    const int height = row.kind == ControlKind::DropDownList ? 12 : row.height;
    return row.x >= box.x && row.y >= box.y && row.x + row.width <= box.x + box.width &&
           row.y + height <= box.y + box.height;
  };
  for (int number = 1200; number <= 1216; ++number) {
    EXPECT_TRUE(inside(Group("画像の合わせ方"), Numbered(number))) << number;
  }
  EXPECT_STREQ(Numbered(1200).text, "原寸\n枠いっぱい\n枠内に収める");
  for (int number = 1080; number <= 1088; ++number) {
    EXPECT_TRUE(inside(Group("暦の内容"), Numbered(number))) << number;
  }
  for (int number = 1440; number <= 1451; ++number) {
    EXPECT_TRUE(inside(Group("暦の内容"), Numbered(number))) << number;
  }
}

// The manual, the folder and the two print buttons share the last row,
// below every group, within the width of the template's first rows.
TEST(SettingsTemplateTest, TheLastRowHoldsTheManualTheFolderAndThePrintButtons) {
  int lowestGroup = 0;
  for (const ControlTemplate& control : SettingsTemplate()) {
    if (control.kind == ControlKind::GroupBox) lowestGroup = std::max(lowestGroup, control.y + control.height);
  }
  const ControlTemplate& folder = SettingsTemplate().back();
  EXPECT_STREQ(folder.text, "フォルダを開く");
  int right = 0;
  for (const int number : {1068, 1071, 1070, 1063}) {
    const ControlTemplate& button = Numbered(number);
    EXPECT_EQ(button.kind, ControlKind::PushButton) << number;
    EXPECT_EQ(button.y, folder.y) << number;
    EXPECT_GT(button.x, right) << number;  // left to right in this order
    right = button.x + button.width;
  }
  EXPECT_GT(folder.y, lowestGroup);
  EXPECT_LE(right, kSettingsPaneWidthUnits);
}

}  // namespace
}  // namespace hiyomi
