#include "settings_exchange.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "edit_int.h"
#include "preset_table.h"

namespace hiyomi {

namespace {

using Kind = PresetControl::Kind;

constexpr char kIntegerMessage[] = "整数を入力してください。";

// The rows with a control, in the order in which a take reads them.
const std::vector<const PresetRow*>& ExchangeOrder() {
  static const std::vector<const PresetRow*> order = [] {
    std::vector<const PresetRow*> rows;
    for (const PresetRow& row : PresetTable()) {
      if (row.control) rows.push_back(&row);
    }
    std::ranges::sort(rows, {}, [](const PresetRow* row) { return row->control->place; });
    return rows;
  }();
  return order;
}

std::string RangeMessage(const IntRange& range) {
  return std::to_string(range.min) + " から " + std::to_string(range.max) +
         " までの整数を入力してください。";
}

void ShowField(const PresetRow& row, const LayoutSettings& settings, ExchangeControls& controls) {
  const int id = row.control->id;
  switch (row.control->kind) {
    case Kind::IntEdit:
      controls.setText(id, std::to_string(row.number(settings)));
      break;
    case Kind::TextEdit:
      controls.setText(id, row.text(settings));
      break;
    case Kind::CheckBox:
      controls.setChecked(id, row.number(settings) != 0);
      break;
    case Kind::DropDown:
      controls.setSelection(id, row.number(settings));
      break;
  }
}

// Stores what a control holds where it needs no check: a text, a check
// box, a drop-down list. False for an int edit, which is left to the
// caller.
bool TakeUnchecked(const PresetRow& row, LayoutSettings& settings, const ExchangeControls& controls) {
  const int id = row.control->id;
  switch (row.control->kind) {
    case Kind::TextEdit:
      row.text(settings) = controls.text(id);
      return true;
    case Kind::CheckBox:
      row.number(settings) = controls.isChecked(id) ? 1 : 0;
      return true;
    case Kind::DropDown: {
      // A value the list does not hold shows as no choice and stays as it is.
      const int chosen = controls.selection(id);
      if (chosen >= 0) row.number(settings) = chosen;
      return true;
    }
    case Kind::IntEdit:
      break;
  }
  return false;
}

bool InRange(const PresetRow& row, int value) {
  return !row.control->range || row.control->range->contains(value);
}

// Stores the control's content in the field; false after reporting why not.
// A number outside the field's range is stored all the same.
bool TakeField(const PresetRow& row, LayoutSettings& settings, ExchangeControls& controls) {
  if (TakeUnchecked(row, settings, controls)) return true;
  const int id = row.control->id;
  const std::optional<int> value = TakeEditInt(controls.text(id));
  if (!value) {
    controls.reportInvalid(id, kIntegerMessage);
    return false;
  }
  row.number(settings) = *value;
  if (!InRange(row, *value)) {
    controls.reportInvalid(id, RangeMessage(*row.control->range));
    return false;
  }
  return true;
}

}  // namespace

bool ExchangeSettings(LayoutSettings& settings, ExchangeControls& controls, ExchangeDirection direction) {
  for (const PresetRow* row : ExchangeOrder()) {
    if (direction == ExchangeDirection::Show) {
      ShowField(*row, settings, controls);
    } else if (!TakeField(*row, settings, controls)) {
      return false;
    }
  }
  return true;
}

std::vector<int> TakeSettingsLeniently(LayoutSettings& settings, const ExchangeControls& controls) {
  std::vector<int> refused;
  for (const PresetRow* row : ExchangeOrder()) {
    if (TakeUnchecked(*row, settings, controls)) continue;
    const std::optional<int> value = TakeEditInt(controls.text(row->control->id));
    if (value && InRange(*row, *value)) {
      row->number(settings) = *value;
    } else {
      refused.push_back(row->control->id);
    }
  }
  return refused;
}

}  // namespace hiyomi
