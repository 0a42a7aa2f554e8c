/*
 * Checks how ArrangeTemplate splits a flat list of control rows into a header, tab sheets and a
 * footer, and how TabStopsInReadingOrder then orders the numbered rows of one such part. The real
 * settings template is checked against general rules and known number lists, while small made-up
 * templates pin down single rules by hand-worked positions. Rows are flat, so a control belongs to
 * the last group box before it in its sheet.
 */
#include "gui/template_arrangement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace hiyomi {
namespace {

using K = ControlKind;

// Number 0 marks rows without an identity of their own, such as labels and group boxes; they are
// left out, so the result lists only controls that can be told apart, in row order.
std::vector<int> Numbers(const std::vector<ControlTemplate>& rows) {
  std::vector<int> numbers;
  for (const ControlTemplate& row : rows) {
    if (row.number != 0) numbers.push_back(row.number);
  }
  return numbers;
}

// Every group of the template is on one tab and every control reaches the
// window once; a tab's groups stand one under the other within the room a
// tab has, each control where it stood in its group.
TEST(TemplateArrangementTest, EveryGroupIsOnOneTabWithinItsRoomAndKeepsItsControlsInPlace) {
  const TemplateArrangement arrangement = ArrangeTemplate(SettingsTemplate(), SettingsSheets());
  // A group that no sheet names would add a sheet, so a larger count here means the settings
  // sheets have left a group out.
  ASSERT_EQ(arrangement.sheets.size(), SettingsSheets().size());

  std::map<int, int> seen;
  for (const auto* rows : {&arrangement.header, &arrangement.footer}) {
    for (const int number : Numbers(*rows)) ++seen[number];
  }
  // The map is keyed by caption and holds pointers into the template's rows. Captions must
  // therefore be unique, and the rows must outlive this loop.
  std::map<std::string, const ControlTemplate*> original;
  for (const ControlTemplate& row : SettingsTemplate()) {
    if (row.kind == K::GroupBox) original[row.text] = &row;
  }
  int groupsOnTabs = 0;
  for (const ArrangedSheet& sheet : arrangement.sheets) {
    // Starts again at 0 for each sheet, because groups are stacked from the top of their own tab.
    int bottom = 0;
    const ControlTemplate* group = nullptr;
    for (const ControlTemplate& row : sheet.rows) {
      if (row.number != 0) ++seen[row.number];
      EXPECT_LE(row.x + row.width, kSheetWidthUnits) << sheet.title << " " << row.text;
      if (row.kind == K::GroupBox) {
        ++groupsOnTabs;
        // A group may touch the one above but not overlap it: its top must be at or below the
        // previous group's bottom edge.
        EXPECT_GE(row.y, bottom) << row.text;
        bottom = row.y + row.height;
        EXPECT_LE(bottom, kSheetHeightUnits) << sheet.title;
        group = &row;
        continue;
      }
      // Applies to labels too: a row ahead of the first group box has no group to be measured
      // from, and the lines below would dereference null.
      ASSERT_NE(group, nullptr) << row.text;
      if (row.number == 0) continue;
      const ControlTemplate& box = *original[group->text];
      const auto controls = SettingsTemplate();
      const auto was = std::find_if(controls.begin(), controls.end(),
                                    [&](const ControlTemplate& control) { return control.number == row.number; });
      // Compares offsets from the group box, not positions, since the whole group may have moved
      // to another place on its tab.
      EXPECT_EQ(row.x - group->x, was->x - box.x) << row.number;
      EXPECT_EQ(row.y - group->y, was->y - box.y) << row.number;
    }
  }
  EXPECT_EQ(groupsOnTabs, static_cast<int>(original.size()));
  for (const ControlTemplate& row : SettingsTemplate()) {
    if (row.number != 0) {
      // Indexing the map gives 0 for a number that was never met, so a lost control fails as 0 and
      // a doubled one as 2.
      EXPECT_EQ(seen[row.number], 1) << row.number;
    }
  }
}

// A group that no tab names gets a tab of its own; rows outside every
// group head the window when they stand above the groups or are hidden,
// and make the last row otherwise.
TEST(TemplateArrangementTest, AGroupNoTabNamesGetsItsOwnTab) {
  // 10 stands above both groups and 13 is hidden, so both go to the header although 13 lies at y
  // 99, amid group B. 14 is visible at y 200, below the groups, and goes to the footer.
  const std::array<ControlTemplate, 7> rows{{
      {10, K::Edit, "", 4, 3, 40, 14, true},
      {0, K::GroupBox, "A", 14, 37, 100, 40, true},
      {11, K::Edit, "", 20, 50, 40, 12, true},
      {0, K::GroupBox, "B", 14, 90, 100, 30, true},
      {12, K::CheckBox, "b", 30, 100, 40, 11, true},
      {13, K::PushButton, "hidden", 0, 99, 20, 12, false},
      {14, K::PushButton, "last", 4, 200, 40, 14, true},
  }};
  const std::array<TemplateSheet, 1> sheets{{{"first", {"A", nullptr, nullptr, nullptr}}}};
  const TemplateArrangement arrangement = ArrangeTemplate(rows, sheets);
  ASSERT_EQ(arrangement.sheets.size(), 2u);
  EXPECT_STREQ(arrangement.sheets[1].title, "B");
  EXPECT_EQ(Numbers(arrangement.sheets[0].rows), std::vector<int>{11});
  EXPECT_EQ(Numbers(arrangement.sheets[1].rows), std::vector<int>{12});
  // Row 0 of the sheet is the group box itself. Control 12 stood at 30,100 in a box at 14,90, so
  // it keeps the offset 16,10 from a box now placed at the margin.
  const ControlTemplate& moved = arrangement.sheets[1].rows[1];
  EXPECT_EQ(moved.x, kSheetMarginUnits + 16);
  EXPECT_EQ(moved.y, kSheetMarginUnits + 10);
  EXPECT_EQ(Numbers(arrangement.header), (std::vector<int>{10, 13}));
  ASSERT_EQ(Numbers(arrangement.footer), std::vector<int>{14});
  // The footer's rows are counted from its own top: y 200 in the template becomes 0.
  EXPECT_EQ(arrangement.footer.front().y, 0);
}

TEST(TemplateArrangementTest, TabStopsFollowTheLinesFromTheTopAndEachLineFromTheLeft) {
  const std::array<ControlTemplate, 9> rows{{
      {0, K::GroupBox, "g", 0, 0, 200, 100, true},
      {1, K::CheckBox, "right, two units lower", 120, 12, 40, 11, true},
      {2, K::Edit, "", 20, 10, 40, 12, true},
      {0, K::Label, "label", 5, 12, 14, 8, true},
      {3, K::PushButton, "next line", 150, 26, 40, 14, true},
      {4, K::Edit, "", 20, 28, 40, 12, true},
      {5, K::Edit, "hidden", 0, 0, 10, 10, false},
      {6, K::DropDownList, "", 20, 44, 80, 60, true},
      {7, K::Edit, "", 110, 44, 40, 12, true},
  }};
  // Tops that differ by two units still make one line. 2 (y 10) and 1 (y 12) share a line and go
  // by x, 20 before 120; likewise 4 comes before 3 although 3 starts higher, at 26 against 28. The
  // hidden 5 and the label get no tab stop.
  EXPECT_EQ(TabStopsInReadingOrder(rows), (std::vector<int>{2, 1, 4, 3, 6, 7}));
}

// Pins the actual number lists, so moving a control in the settings template or regrouping its
// sheets changes what is expected here.
TEST(TemplateArrangementTest, TheMonthGroupIsReadLineByLine) {
  const TemplateArrangement arrangement = ArrangeTemplate(SettingsTemplate(), SettingsSheets());
  EXPECT_EQ(TabStopsInReadingOrder(arrangement.sheets.front().rows),
            (std::vector<int>{1002, 1007, 1005, 1006, 1059, 1052, 1026, 1220, 1221, 1222, 1223}));
  EXPECT_EQ(TabStopsInReadingOrder(arrangement.header), (std::vector<int>{1062, 1069, 1030, 1430}));
  EXPECT_EQ(TabStopsInReadingOrder(arrangement.footer), (std::vector<int>{1068, 1071, 1070, 1063}));
}

}  // namespace
}  // namespace hiyomi
