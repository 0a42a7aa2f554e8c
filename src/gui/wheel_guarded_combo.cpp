/*
 * Hands wheel turns to QComboBox only under keyboard focus, and otherwise ignores them so the
 * parent receives them.
 */
#include "gui/wheel_guarded_combo.h"

#include <QWheelEvent>

namespace hiyomi {

WheelGuardedComboBox::WheelGuardedComboBox(QWidget* parent) : QComboBox(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void WheelGuardedComboBox::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

}  // namespace hiyomi
