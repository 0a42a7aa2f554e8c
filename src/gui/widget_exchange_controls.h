#pragma once

#include <string>

#include "layout/settings_exchange.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace hiyomi {

// The exchange's view of a window's edits, check boxes and drop-down
// lists, found by their object names ("edit1002", "check1015",
// "combo1200"). Validation messages appear in a
// warning box owned by the window, captioned with the application's name.
class WidgetExchangeControls : public ExchangeControls {
 public:
  explicit WidgetExchangeControls(QWidget& window);

  std::string text(int control) const override;
  void setText(int control, const std::string& text) override;
  bool isChecked(int control) const override;
  void setChecked(int control, bool checked) override;
  int selection(int control) const override;
  void setSelection(int control, int index) override;
  void reportInvalid(int control, const std::string& message) override;

 private:
  QLineEdit* edit(int control) const;
  QCheckBox* checkBox(int control) const;
  QComboBox* dropDown(int control) const;

  QWidget& window_;
};

}  // namespace hiyomi
