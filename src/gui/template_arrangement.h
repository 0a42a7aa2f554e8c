#pragma once

#include <span>
#include <vector>

#include "gui/settings_template.h"

namespace hiyomi {

// One tab of the arranged template: its groups stacked top to bottom.
struct ArrangedSheet {
  const char* title;
  std::vector<ControlTemplate> rows;
};

// The template's rows as the settings window places them, in dialog units.
// The rows above the first group and every hidden row outside a group head
// the window; each tab shows its groups, every row inside a group's box
// moving with the box; the other visible rows make the last row, under the
// tabs. A group that no tab names gets a tab of its own, after the others.
struct TemplateArrangement {
  std::vector<ControlTemplate> header;
  std::vector<ArrangedSheet> sheets;
  std::vector<ControlTemplate> footer;
};

// The margin around a tab's groups and the space between two groups.
constexpr int kSheetMarginUnits = 4;
constexpr int kGroupGapUnits = 6;

TemplateArrangement ArrangeTemplate(std::span<const ControlTemplate> controls,
                                    std::span<const TemplateSheet> sheets);

// The numbers of the tab stops among rows in the order the eye reads them:
// line by line from the top, each line from the left. Controls whose tops
// lie a few units apart stand on one line.
std::vector<int> TabStopsInReadingOrder(std::span<const ControlTemplate> rows);

}  // namespace hiyomi
