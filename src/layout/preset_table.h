#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "layout_settings.h"

namespace hiyomi {

// How a preset file holds a field's value.
enum class PresetValue {
  Int,
  Flag,       // read as 1 when the number is not 0; written as "1" for 1, else "0"
  Text,       // cleaned when it is read (see ReadProfileValue)
  Crop,       // "left,top,width,height", cleaned as a text; anything else reads as no crop
  NotStored,  // exchanged with the window but never in a preset (the year)
};

// When a save writes a key.
enum class PresetWrite {
  Always,
  // Written when the value says more than the key's absence, or when the
  // file has the key already: a preset that does not use the key keeps its
  // old bytes.
  WhenUsed,
};

struct IntRange {
  int min;
  int max;

  bool contains(int value) const { return value >= min && value <= max; }
};

// A field's control in the settings window.
struct PresetControl {
  enum class Kind {
    IntEdit,   // an edit holding a decimal integer
    TextEdit,  // an edit holding the text itself
    CheckBox,  // checked when the field is not 0; taken as 0 or 1
    DropDown,  // the chosen index is the field's value
  };

  int id;  // the control number, control::k...
  Kind kind;
  std::optional<IntRange> range;  // what a take of an int edit accepts
  // Where the field comes in the exchange's order: a take reads the
  // controls by rising place, and a strict take stops at the first field
  // it refuses.
  int place;
};

// One of a layout's fields as the settings hold it: an int, a string or a
// crop, reachable through a const and a non-const LayoutSettings alike.
template <typename T>
class SettingsField {
 public:
  SettingsField() = default;
  // locate is a generic lambda, [](auto& s) -> auto& { return s.day.col; }.
  template <typename Locate>
  explicit SettingsField(Locate locate) : field_(locate), value_(locate) {}

  explicit operator bool() const { return static_cast<bool>(field_); }
  T& operator()(LayoutSettings& settings) const { return field_(settings); }
  const T& operator()(const LayoutSettings& settings) const { return value_(settings); }

 private:
  std::function<T&(LayoutSettings&)> field_;
  std::function<const T&(const LayoutSettings&)> value_;
};

// One field of a layout: its key in a preset file and its control in the
// settings window. A key's default, what a file without the key reads as,
// is the field's value in a default-made LayoutSettings.
struct PresetRow {
  std::string section;  // empty for a field no preset stores
  std::string key;
  PresetValue value = PresetValue::Int;
  PresetWrite write = PresetWrite::Always;
  std::optional<PresetControl> control;  // none for a field the exchange leaves alone
  SettingsField<int> number;             // the field, when it is an int
  SettingsField<std::string> text;       // the field, when it is a string
  SettingsField<PictureCrop> crop;       // the field, when it is a crop

  bool stored() const { return value != PresetValue::NotStored; }
  // The field as the user knows it: "[Day] Pict_red".
  std::string name() const { return "[" + section + "] " + key; }
};

// Every field of a layout that a preset stores or the settings window
// exchanges, in the order in which a save writes the keys. A key that a
// file does not have yet goes after the last key of its section, and a
// missing section after the file's last line, so this order decides where
// they land.
const std::vector<PresetRow>& PresetTable();

}  // namespace hiyomi
