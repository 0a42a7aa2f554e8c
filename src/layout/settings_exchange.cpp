#include "settings_exchange.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control_ids.h"
#include "edit_int.h"

namespace hiyomi {

namespace {

constexpr char kIntegerMessage[] = "整数を入力してください。";

// A heading larger than the page shows nothing more.
constexpr int kPageHeightForHeading = 465;

enum class FieldKind { Int, Text, Flag, Choice };

struct IntRange {
  int min;
  int max;
};

// One control bound to one field; an int may carry the range it must lie in.
struct Binding {
  int control;
  FieldKind kind;
  std::function<int&(LayoutSettings&)> number;
  std::function<std::string&(LayoutSettings&)> text;
  std::optional<IntRange> range;
};

Binding IntField(int control, std::function<int&(LayoutSettings&)> field,
                 std::optional<IntRange> range = std::nullopt) {
  return {control, FieldKind::Int, std::move(field), {}, range};
}

Binding FlagField(int control, std::function<int&(LayoutSettings&)> field) {
  return {control, FieldKind::Flag, std::move(field), {}, std::nullopt};
}

// A drop-down list whose index is the field's value.
Binding ChoiceField(int control, std::function<int&(LayoutSettings&)> field) {
  return {control, FieldKind::Choice, std::move(field), {}, std::nullopt};
}

Binding TextField(int control, std::function<std::string&(LayoutSettings&)> field) {
  return {control, FieldKind::Text, {}, std::move(field), std::nullopt};
}

// The fields in the order in which a take reads them.
std::vector<Binding> MakeBindings() {
  using S = LayoutSettings;
  std::vector<Binding> b;
  for (std::size_t i = 0; i < 5; ++i) {
    b.push_back(IntField(control::kAddTop[i], [i](S& s) -> int& { return s.add.top[i]; }));
  }
  b.push_back(IntField(control::kDayWidth, [](S& s) -> int& { return s.day.width; }));
  b.push_back(IntField(control::kDayTop, [](S& s) -> int& { return s.day.top; }));
  b.push_back(IntField(control::kDayHeight, [](S& s) -> int& { return s.day.height; }));
  b.push_back(IntField(control::kDayLeft, [](S& s) -> int& { return s.day.left; }));
  b.push_back(TextField(control::kDayFont, [](S& s) -> std::string& { return s.day.font; }));
  b.push_back(IntField(control::kMonthHeight, [](S& s) -> int& { return s.month.height; }));
  b.push_back(IntField(control::kMonthLeft, [](S& s) -> int& { return s.month.left; }));
  b.push_back(IntField(control::kMonthTop, [](S& s) -> int& { return s.month.top; }));
  b.push_back(IntField(control::kMonthWidth, [](S& s) -> int& { return s.month.width; }));
  for (std::size_t i = 0; i < 5; ++i) {
    b.push_back(IntField(control::kAddLeft[i], [i](S& s) -> int& { return s.add.left[i]; }));
  }
  for (std::size_t i = 0; i < 5; ++i) {
    b.push_back(
        TextField(control::kAddPict[i], [i](S& s) -> std::string& { return s.add.pict[i]; }));
  }
  b.push_back(
      TextField(control::kDayPictBlack, [](S& s) -> std::string& { return s.day.pictBlack; }));
  b.push_back(TextField(control::kDayPictRed, [](S& s) -> std::string& { return s.day.pictRed; }));
  b.push_back(
      TextField(control::kDayPictBlue, [](S& s) -> std::string& { return s.day.pictBlue; }));
  b.push_back(FlagField(control::kDayLine, [](S& s) -> int& { return s.day.line; }));
  b.push_back(FlagField(control::kDayDirection, [](S& s) -> int& { return s.day.direction; }));
  b.push_back(FlagField(control::kDayHead, [](S& s) -> int& { return s.day.head; }));
  // The page lays out its cells row by row and divides by this count, and
  // 42 cells are all the page has.
  b.push_back(IntField(control::kDayCol, [](S& s) -> int& { return s.day.col; }, IntRange{1, 42}));
  b.push_back(TextField(control::kMonthPict, [](S& s) -> std::string& { return s.month.pict; }));
  b.push_back(IntField(control::kYear, [](S& s) -> int& { return s.year; }, IntRange{2006, 2036}));
  b.push_back(
      IntField(control::kDaySpacer, [](S& s) -> int& { return s.day.spacer; }, IntRange{0, 40}));
  b.push_back(FlagField(control::kDaySpace, [](S& s) -> int& { return s.day.space; }));
  b.push_back(FlagField(control::kDayStr, [](S& s) -> int& { return s.day.str; }));
  b.push_back(FlagField(control::kDayDateStr, [](S& s) -> int& { return s.day.dateStr; }));
  b.push_back(FlagField(control::kDayCurrentLaw, [](S& s) -> int& { return s.day.currentLaw; }));
  b.push_back(ChoiceField(control::kMonthFit, [](S& s) -> int& { return s.month.fit; }));
  b.push_back(ChoiceField(control::kDayFit, [](S& s) -> int& { return s.day.fit; }));
  for (std::size_t i = 0; i < 5; ++i) {
    b.push_back(IntField(control::kAddWidth[i], [i](S& s) -> int& { return s.add.width[i]; }));
    b.push_back(IntField(control::kAddHeight[i], [i](S& s) -> int& { return s.add.height[i]; }));
    b.push_back(ChoiceField(control::kAddFit[i], [i](S& s) -> int& { return s.add.fit[i]; }));
  }
  b.push_back(FlagField(control::kDayHolidayName, [](S& s) -> int& { return s.day.holidayName; }));
  b.push_back(FlagField(control::kDayRokuyo, [](S& s) -> int& { return s.day.rokuyo; }));
  b.push_back(FlagField(control::kDayWeekStart, [](S& s) -> int& { return s.day.weekStart; }));
  b.push_back(
      IntField(control::kDayHeadSize, [](S& s) -> int& { return s.day.headSize; }, IntRange{0, kPageHeightForHeading}));
  b.push_back(IntField(control::kDayHeadLeft, [](S& s) -> int& { return s.day.headLeft; }));
  b.push_back(IntField(control::kDayHeadTop, [](S& s) -> int& { return s.day.headTop; }));
  b.push_back(FlagField(control::kDayHeadEra, [](S& s) -> int& { return s.day.headEra; }));
  b.push_back(
      TextField(control::kDayAnniversaries, [](S& s) -> std::string& { return s.day.anniversaries; }));
  return b;
}

const std::vector<Binding>& Bindings() {
  static const std::vector<Binding> bindings = MakeBindings();
  return bindings;
}

std::string RangeMessage(const IntRange& range) {
  return std::to_string(range.min) + " から " + std::to_string(range.max) +
         " までの整数を入力してください。";
}

void ShowField(const Binding& binding, LayoutSettings& settings, ExchangeControls& controls) {
  switch (binding.kind) {
    case FieldKind::Int:
      controls.setText(binding.control, std::to_string(binding.number(settings)));
      break;
    case FieldKind::Text:
      controls.setText(binding.control, binding.text(settings));
      break;
    case FieldKind::Flag:
      controls.setChecked(binding.control, binding.number(settings) != 0);
      break;
    case FieldKind::Choice:
      controls.setSelection(binding.control, binding.number(settings));
      break;
  }
}

// Stores the control's content in the field; false after reporting why not.
bool TakeField(const Binding& binding, LayoutSettings& settings, ExchangeControls& controls) {
  switch (binding.kind) {
    case FieldKind::Text:
      binding.text(settings) = controls.text(binding.control);
      return true;
    case FieldKind::Flag:
      binding.number(settings) = controls.isChecked(binding.control) ? 1 : 0;
      return true;
    case FieldKind::Choice: {
      // A value the list does not hold shows as no choice and stays as it is.
      const int chosen = controls.selection(binding.control);
      if (chosen >= 0) binding.number(settings) = chosen;
      return true;
    }
    case FieldKind::Int:
      break;
  }

  const std::optional<int> value = TakeEditInt(controls.text(binding.control));
  if (!value) {
    controls.reportInvalid(binding.control, kIntegerMessage);
    return false;
  }
  binding.number(settings) = *value;
  if (binding.range && (*value < binding.range->min || *value > binding.range->max)) {
    controls.reportInvalid(binding.control, RangeMessage(*binding.range));
    return false;
  }
  return true;
}

// The control's value for an int field, when it is an integer in range.
std::optional<int> AcceptableInt(const Binding& binding, const ExchangeControls& controls) {
  const std::optional<int> value = TakeEditInt(controls.text(binding.control));
  if (!value) return std::nullopt;
  if (binding.range && (*value < binding.range->min || *value > binding.range->max)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

bool ExchangeSettings(LayoutSettings& settings, ExchangeControls& controls,
                      ExchangeDirection direction) {
  for (const Binding& binding : Bindings()) {
    if (direction == ExchangeDirection::Show) {
      ShowField(binding, settings, controls);
    } else if (!TakeField(binding, settings, controls)) {
      return false;
    }
  }
  return true;
}

std::vector<int> TakeSettingsLeniently(LayoutSettings& settings, const ExchangeControls& controls) {
  std::vector<int> refused;
  for (const Binding& binding : Bindings()) {
    switch (binding.kind) {
      case FieldKind::Text:
        binding.text(settings) = controls.text(binding.control);
        break;
      case FieldKind::Flag:
        binding.number(settings) = controls.isChecked(binding.control) ? 1 : 0;
        break;
      case FieldKind::Choice: {
        const int chosen = controls.selection(binding.control);
        if (chosen >= 0) binding.number(settings) = chosen;
        break;
      }
      case FieldKind::Int:
        if (const std::optional<int> value = AcceptableInt(binding, controls)) {
          binding.number(settings) = *value;
        } else {
          refused.push_back(binding.control);
        }
        break;
    }
  }
  return refused;
}

}  // namespace hiyomi
