#pragma once

#include <string>
#include <vector>

#include "layout_settings.h"

namespace hiyomi {

enum class ExchangeDirection {
  Show,  // fields to controls
  Take,  // controls to fields, with validation
};

// The settings window's controls as the exchange sees them, addressed by
// control number (1002 for Month.Left, ...). Texts are UTF-8.
class ExchangeControls {
 public:
  virtual ~ExchangeControls() = default;
  virtual std::string text(int control) const = 0;
  virtual void setText(int control, const std::string& text) = 0;
  virtual bool isChecked(int control) const = 0;
  virtual void setChecked(int control, bool checked) = 0;
  // The index chosen in a drop-down list, -1 when none is.
  virtual int selection(int control) const = 0;
  virtual void setSelection(int control, int index) = 0;
  // Shows the validation message, then puts the keyboard focus on the
  // control with its whole text selected.
  virtual void reportInvalid(int control, const std::string& message) = 0;
};

// Moves every bound field between the settings and the controls. Take stops
// at the first failure and returns false; show always returns true.
bool ExchangeSettings(LayoutSettings& settings, ExchangeControls& controls,
                      ExchangeDirection direction);

// Takes what can be taken, without a message: every field whose control
// holds an acceptable value gets it, every other field keeps its value.
// Returns the controls whose text could not be taken (not an integer, or
// outside the field's range), in binding order.
std::vector<int> TakeSettingsLeniently(LayoutSettings& settings, const ExchangeControls& controls);

}  // namespace hiyomi
