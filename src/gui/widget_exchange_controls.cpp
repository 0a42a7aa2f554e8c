/*
 * Carries values between the settings exchange and the window's widgets. Each access looks its
 * widget up afresh by kind and number and keeps no pointer, so widgets may be created after this
 * object. A control that is not found is tolerated: reads give a neutral value and writes do
 * nothing.
 */
#include "gui/widget_exchange_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "gui/plain_text.h"
#include "gui/template_controls.h"

namespace hiyomi {

WidgetExchangeControls::WidgetExchangeControls(QWidget& window) : window_(window) {}

QLineEdit* WidgetExchangeControls::edit(int control) const {
  return window_.findChild<QLineEdit*>(ControlObjectName(ControlKind::Edit, control));
}

QCheckBox* WidgetExchangeControls::checkBox(int control) const {
  return window_.findChild<QCheckBox*>(ControlObjectName(ControlKind::CheckBox, control));
}

QComboBox* WidgetExchangeControls::dropDown(int control) const {
  return window_.findChild<QComboBox*>(ControlObjectName(ControlKind::DropDownList, control));
}

std::string WidgetExchangeControls::text(int control) const {
  const QLineEdit* line = edit(control);
  // A missing edit reads the same as an empty one.
  return line != nullptr ? line->text().toStdString() : std::string();
}

void WidgetExchangeControls::setText(int control, const std::string& text) {
  QLineEdit* line = edit(control);
  if (line == nullptr) return;
  line->setText(QString::fromStdString(text));
  // Like a Windows edit, a long path shows from its beginning.
  line->setCursorPosition(0);
}

bool WidgetExchangeControls::isChecked(int control) const {
  const QCheckBox* box = checkBox(control);
  return box != nullptr && box->isChecked();
}

void WidgetExchangeControls::setChecked(int control, bool checked) {
  if (QCheckBox* box = checkBox(control)) box->setChecked(checked);
}

int WidgetExchangeControls::selection(int control) const {
  const QComboBox* list = dropDown(control);
  return list != nullptr ? list->currentIndex() : -1;
}

void WidgetExchangeControls::setSelection(int control, int index) {
  QComboBox* list = dropDown(control);
  if (list == nullptr) return;
  // An index outside the list clears the selection: with three entries 0 to 2 are taken, while 3
  // or -5 becomes -1.
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

void WidgetExchangeControls::reportInvalid(int control, const std::string& message) {
  WarnPlainly(&window_, QString::fromStdString(message));
  // Focus and selection come after the warning, so that typing replaces the rejected text. A
  // control without an edit gets the warning alone.
  if (QLineEdit* line = edit(control)) {
    line->setFocus(Qt::OtherFocusReason);
    line->selectAll();
  }
}

}  // namespace hiyomi
