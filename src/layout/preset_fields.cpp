/*
 * Lists the stored fields in which two layouts differ by comparing each one's text, row by row
 * through the preset table.
 */
#include "preset_fields.h"

#include <string>
#include <utility>

#include "picture_crop.h"
#include "preset_table.h"

namespace hiyomi {

namespace {

// A field's value as the settings hold it, flags as they are.
std::string ValueText(const PresetRow& row, const LayoutSettings& settings) {
  if (row.text) return row.text(settings);
  if (row.crop) return FormatCrop(row.crop(settings));
  return std::to_string(row.number(settings));
}

}  // namespace

std::vector<FieldDifference> DifferingPresetFields(const LayoutSettings& a, const LayoutSettings& b) {
  std::vector<FieldDifference> differences;
  for (const PresetRow& row : PresetTable()) {
    if (!row.stored()) continue;
    std::string valueInA = ValueText(row, a);
    // As text, two crops without area are equal, both being empty, whereas a flag of 2 differs
    // from 1 because flags are not normalised here.
    if (valueInA != ValueText(row, b)) {
      differences.push_back({{row.name(), row.value == PresetValue::Text}, std::move(valueInA)});
    }
  }
  return differences;
}

}  // namespace hiyomi
