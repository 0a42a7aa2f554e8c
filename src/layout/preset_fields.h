#pragma once

#include <string>
#include <vector>

#include "layout_settings.h"

namespace hiyomi {

// One field a preset holds, as the user knows it: "[Day] Pict_red".
struct PresetField {
  std::string name;
  bool text = false;  // a string value, cleaned when it is read
};

// The fields of a, b that differ, in the order in which a save writes their
// keys (that of PresetTable), with the value each has in a.
struct FieldDifference {
  PresetField field;
  std::string valueInA;
};
std::vector<FieldDifference> DifferingPresetFields(const LayoutSettings& a, const LayoutSettings& b);

}  // namespace hiyomi
