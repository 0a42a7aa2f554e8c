/*
 * Splits a flat control table into a header, tabs and a footer, and works out the tab order of a
 * set of rows. Each named group is looked up by title and stacked on its tab with the rows inside
 * its box; groups left over get their own tabs, and rows outside all boxes go to header or footer.
 * Groups are identified by their address in the caller's span, so the same span must serve the
 * whole run.
 */
#include "gui/template_arrangement.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace hiyomi {
namespace {

// Tops this close stand on one line: a check box sits a unit or two lower
// than the edit beside it.
constexpr int kLineToleranceUnits = 5;

// Only the row's top-left corner counts, and the right and bottom edges are outside: x 14 with
// width 227 takes 14 to 240. A box contains its own corner, so it moves along with its rows.
bool Inside(const ControlTemplate& box, const ControlTemplate& row) {
  return row.x >= box.x && row.x < box.x + box.width && row.y >= box.y && row.y < box.y + box.height;
}

bool IsTabStop(const ControlTemplate& row) {
  return row.number != 0 && row.visible && row.kind != ControlKind::GroupBox;
}

ControlTemplate Moved(ControlTemplate row, int dx, int dy) {
  row.x += dx;
  row.y += dy;
  return row;
}

const ControlTemplate* FindGroup(std::span<const ControlTemplate> controls, std::string_view title) {
  for (const ControlTemplate& row : controls) {
    if (row.kind == ControlKind::GroupBox && title == row.text) return &row;
  }
  return nullptr;
}

// The group box a row lies in, if any.
const ControlTemplate* GroupOf(std::span<const ControlTemplate> controls, const ControlTemplate& row) {
  // Where boxes overlap, the first in table order wins, so a row never lands in two groups.
  for (const ControlTemplate& box : controls) {
    if (box.kind == ControlKind::GroupBox && Inside(box, row)) return &box;
  }
  return nullptr;
}

// Stacks the groups from the top of a tab, each with the rows in its box.
std::vector<ControlTemplate> StackGroups(std::span<const ControlTemplate> controls,
                                         const std::vector<const ControlTemplate*>& groups) {
  std::vector<ControlTemplate> rows;
  int top = kSheetMarginUnits;
  for (const ControlTemplate* group : groups) {
    // With "月別" (height 70) first, the next top is 4 + 70 + 6 = 80, so "『日』調整" at 14,115 shifts by
    // -10,-35.
    const int dx = kSheetMarginUnits - group->x;
    const int dy = top - group->y;
    for (const ControlTemplate& row : controls) {
      if (GroupOf(controls, row) == group) rows.push_back(Moved(row, dx, dy));
    }
    top += group->height + kGroupGapUnits;
  }
  return rows;
}

}  // namespace

TemplateArrangement ArrangeTemplate(std::span<const ControlTemplate> controls,
                                    std::span<const TemplateSheet> sheets) {
  TemplateArrangement arrangement;
  std::vector<const ControlTemplate*> placed;
  for (const TemplateSheet& sheet : sheets) {
    std::vector<const ControlTemplate*> groups;
    for (const char* title : sheet.groups) {
      if (title == nullptr) continue;
      // A title without a matching group is skipped; its tab is still made, possibly empty.
      if (const ControlTemplate* group = FindGroup(controls, title)) groups.push_back(group);
    }
    placed.insert(placed.end(), groups.begin(), groups.end());
    arrangement.sheets.push_back({sheet.title, StackGroups(controls, groups)});
  }
  for (const ControlTemplate& row : controls) {
    const bool unplaced = row.kind == ControlKind::GroupBox &&
                          std::find(placed.begin(), placed.end(), &row) == placed.end();
    if (unplaced) arrangement.sheets.push_back({row.text, StackGroups(controls, {&row})});
  }

  // 0 means no group seen yet. Without groups it stays 0, and visible rows from y 0 down go to the
  // footer.
  int firstGroupTop = 0;
  for (const ControlTemplate& row : controls) {
    if (row.kind != ControlKind::GroupBox) continue;
    firstGroupTop = firstGroupTop == 0 ? row.y : std::min(firstGroupTop, row.y);
  }
  std::vector<ControlTemplate> below;
  for (const ControlTemplate& row : controls) {
    if (GroupOf(controls, row) != nullptr) continue;
    if (row.visible && row.y >= firstGroupTop) below.push_back(row);
    else arrangement.header.push_back(row);
  }
  if (!below.empty()) {
    // Shifts the footer so its highest row starts at 0, keeping the distances between rows.
    const auto top = std::min_element(below.begin(), below.end(), [](const auto& a, const auto& b) { return a.y < b.y; })->y;
    for (const ControlTemplate& row : below) arrangement.footer.push_back(Moved(row, 0, -top));
  }
  return arrangement;
}

std::vector<int> TabStopsInReadingOrder(std::span<const ControlTemplate> rows) {
  std::vector<const ControlTemplate*> stops;
  for (const ControlTemplate& row : rows) {
    if (IsTabStop(row)) stops.push_back(&row);
  }
  std::stable_sort(stops.begin(), stops.end(), [](const auto* a, const auto* b) { return a->y < b->y; });
  std::vector<int> order;
  // The tolerance is measured from the line's first stop, so small steps do not chain: tops 10, 14
  // and 18 give one line of 10 and 14, then a new one at 18.
  for (std::size_t first = 0; first < stops.size();) {
    std::size_t end = first + 1;
    while (end < stops.size() && stops[end]->y - stops[first]->y <= kLineToleranceUnits) ++end;
    std::stable_sort(stops.begin() + static_cast<std::ptrdiff_t>(first), stops.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const auto* a, const auto* b) { return a->x < b->x; });
    for (std::size_t i = first; i < end; ++i) order.push_back(stops[i]->number);
    first = end;
  }
  return order;
}

}  // namespace hiyomi
