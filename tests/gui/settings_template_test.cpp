#include "gui/settings_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>

namespace hiyomi {
namespace {

TEST(SettingsTemplateTest, HoldsTheNinetyOneControlsThenTheLawBoxThePrinterButtonAndTheCalendarRows) {
  const auto controls = SettingsTemplate();
  ASSERT_EQ(controls.size(), 137u);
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

  // Left of the print button "印刷ページを開く" (177,19 63x14), on its line.
  const ControlTemplate& printer = controls[92];
  EXPECT_EQ(printer.number, 1070);
  EXPECT_EQ(printer.kind, ControlKind::PushButton);
  EXPECT_STREQ(printer.text, "プリンタで印刷");
  EXPECT_EQ(printer.y, 19);
  EXPECT_EQ(printer.height, 14);
  EXPECT_LE(printer.x + printer.width, 177);
  EXPECT_TRUE(printer.visible);
}

// The calendar's rows lie below everything the template had, so no control
// of the template moves.
TEST(SettingsTemplateTest, TheCalendarRowsLieBelowTheTemplate) {
  const auto controls = SettingsTemplate();
  const auto group = std::find_if(controls.begin(), controls.end(), [](const ControlTemplate& control) {
    return std::string(control.text) == "暦の内容";
  });
  ASSERT_NE(group, controls.end());
  const std::size_t first = static_cast<std::size_t>(group - controls.begin());
  int templateBottom = 0;
  for (std::size_t i = 0; i < first; ++i) {
    if (controls[i].visible) templateBottom = std::max(templateBottom, controls[i].y + controls[i].height);
  }
  EXPECT_EQ(controls.size() - 1 - first, 14u);  // the folder row follows them
  for (std::size_t i = first; i + 1 < controls.size(); ++i) {
    EXPECT_GE(controls[i].y, templateBottom) << controls[i].text;
    EXPECT_LE(controls[i].y + controls[i].height, kSettingsHeightUnits) << controls[i].text;
    EXPECT_LE(controls[i].x + controls[i].width, kSettingsWidthUnits) << controls[i].text;
  }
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

// The picture fits stand right of every control of the template, so none
// of those moves.
TEST(SettingsTemplateTest, ThePictureFitsFollowRightOfTheTemplate) {
  const auto controls = SettingsTemplate();
  int rightmost = 0;
  for (std::size_t i = 0; i < 93; ++i) {
    if (controls[i].visible) rightmost = std::max(rightmost, controls[i].x + controls[i].width);
  }
  std::set<int> numbers;
  const std::size_t fitsEnd = 121;  // the calendar rows and the folder row follow them
  for (std::size_t i = 93; i < fitsEnd; ++i) {
    EXPECT_GT(controls[i].x, rightmost) << controls[i].text;
    EXPECT_LE(controls[i].x + controls[i].width, kSettingsWidthUnits) << controls[i].text;
    if (controls[i].number != 0) numbers.insert(controls[i].number);
  }
  std::set<int> expected;
  for (int number = 1200; number <= 1216; ++number) expected.insert(number);
  EXPECT_EQ(numbers, expected);
  EXPECT_STREQ(controls[95].text, "原寸\n枠いっぱい\n枠内に収める");
}

// The folder button has a row of its own below every other control, so
// none of those moves.
TEST(SettingsTemplateTest, TheFolderButtonComesLastBelowEverything) {
  const auto controls = SettingsTemplate();
  int lowest = 0;
  for (std::size_t i = 0; i + 1 < controls.size(); ++i) {
    if (controls[i].visible) lowest = std::max(lowest, controls[i].y + controls[i].height);
  }
  const ControlTemplate& folder = controls.back();
  EXPECT_EQ(folder.number, 1071);
  EXPECT_EQ(folder.kind, ControlKind::PushButton);
  EXPECT_STREQ(folder.text, "フォルダを開く");
  EXPECT_TRUE(folder.visible);
  EXPECT_GT(folder.y, lowest);
  EXPECT_GE(folder.y, kSettingsHeightUnits);
}

}  // namespace
}  // namespace hiyomi
