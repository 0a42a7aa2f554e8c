#include "preset_fields.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace hiyomi {

namespace {

struct FieldAccess {
  PresetField field;
  std::function<std::string(const LayoutSettings&)> value;
};

std::string Numbered(std::string_view prefix, std::size_t number) {
  std::string key(prefix);
  key += static_cast<char>('0' + number / 10);
  key += static_cast<char>('0' + number % 10);
  return key;
}

template <typename Get>
FieldAccess Int(std::string_view section, std::string_view key, Get get) {
  return {{"[" + std::string(section) + "] " + std::string(key), false},
          [get](const LayoutSettings& s) { return std::to_string(get(s)); }};
}

template <typename Get>
FieldAccess Text(std::string_view section, std::string key, Get get) {
  return {{"[" + std::string(section) + "] " + key, true},
          [get](const LayoutSettings& s) { return std::string(get(s)); }};
}

std::vector<FieldAccess> AllFields() {
  using S = const LayoutSettings&;
  std::vector<FieldAccess> fields = {
      Int("Month", "Height", [](S s) { return s.month.height; }),
      Int("Month", "Left", [](S s) { return s.month.left; }),
      Int("Month", "Top", [](S s) { return s.month.top; }),
      Int("Month", "Width", [](S s) { return s.month.width; }),
  };
  for (std::size_t i = 0; i < 12; ++i) {
    fields.push_back(Text("Month", Numbered("Pict_", i + 1), [i](S s) { return s.month.pictByMonth[i]; }));
  }
  const std::vector<FieldAccess> rest = {
      Text("Month", "Pict", [](S s) { return s.month.pict; }),
      Int("Month", "Fit", [](S s) { return s.month.fit; }),
      Int("Day", "Spacer", [](S s) { return s.day.spacer; }),
      Int("Day", "FontSize", [](S s) { return s.day.fontSize; }),
      Int("Day", "Text_2", [](S s) { return s.day.text2; }),
      Text("Day", "Font", [](S s) { return s.day.font; }),
      Text("Day", "Pict_black", [](S s) { return s.day.pictBlack; }),
      Text("Day", "Pict_red", [](S s) { return s.day.pictRed; }),
      Text("Day", "Pict_blue", [](S s) { return s.day.pictBlue; }),
      Int("Day", "Height", [](S s) { return s.day.height; }),
      Int("Day", "Left", [](S s) { return s.day.left; }),
      Int("Day", "Top", [](S s) { return s.day.top; }),
      Int("Day", "Width", [](S s) { return s.day.width; }),
      Int("Day", "Line", [](S s) { return s.day.line; }),
      Int("Day", "Direction", [](S s) { return s.day.direction; }),
      Int("Day", "Head", [](S s) { return s.day.head; }),
      Int("Day", "Space", [](S s) { return s.day.space; }),
      Int("Day", "Str", [](S s) { return s.day.str; }),
      Int("Day", "DateStr", [](S s) { return s.day.dateStr; }),
      Int("Day", "Col", [](S s) { return s.day.col; }),
      Int("Day", "CurrentLaw", [](S s) { return s.day.currentLaw; }),
      Int("Day", "Fit", [](S s) { return s.day.fit; }),
  };
  fields.insert(fields.end(), rest.begin(), rest.end());
  for (std::size_t i = 0; i < 5; ++i) {
    fields.push_back(Text("Add", Numbered("Pict_", i + 1), [i](S s) { return s.add.pict[i]; }));
  }
  for (std::size_t i = 0; i < 5; ++i) {
    fields.push_back(Int("Add", Numbered("Left_", i + 1), [i](S s) { return s.add.left[i]; }));
  }
  for (std::size_t i = 0; i < 5; ++i) {
    fields.push_back(Int("Add", Numbered("Top_", i + 1), [i](S s) { return s.add.top[i]; }));
  }
  for (std::size_t i = 0; i < 5; ++i) {
    fields.push_back(Int("Add", Numbered("Width_", i + 1), [i](S s) { return s.add.width[i]; }));
    fields.push_back(Int("Add", Numbered("Height_", i + 1), [i](S s) { return s.add.height[i]; }));
    fields.push_back(Int("Add", Numbered("Fit_", i + 1), [i](S s) { return s.add.fit[i]; }));
  }
  return fields;
}

}  // namespace

std::vector<FieldDifference> DifferingPresetFields(const LayoutSettings& a, const LayoutSettings& b) {
  static const std::vector<FieldAccess> fields = AllFields();
  std::vector<FieldDifference> differences;
  for (const FieldAccess& access : fields) {
    std::string valueInA = access.value(a);
    if (valueInA != access.value(b)) differences.push_back({access.field, std::move(valueInA)});
  }
  return differences;
}

}  // namespace hiyomi
