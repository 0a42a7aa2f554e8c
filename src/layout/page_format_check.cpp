/*
 * Tests the page's values against the ranges in the preset table and words a message for the first
 * one outside its range.
 */
#include "page_format_check.h"

#include "message_text.h"
#include "preset_table.h"

namespace hiyomi {

std::optional<std::string> PageFormatProblem(const LayoutSettings& settings) {
  for (const PresetRow& row : PresetTable()) {
    // Rows without a control or a range set no limit, so they pass untested.
    if (row.section != "Page" || !row.control || !row.control->range) continue;
    const int value = row.number(settings);
    if (row.control->range->contains(value)) continue;
    return FillMessage(MessageText("Message", "%1 must be a whole number from %2 to %3 (given: %4)"),
                       {row.name(), std::to_string(row.control->range->min), std::to_string(row.control->range->max),
                        std::to_string(value)});
  }
  return std::nullopt;
}

}  // namespace hiyomi
