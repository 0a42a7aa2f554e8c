#pragma once

#include <QComboBox>

class QWheelEvent;

namespace hiyomi {

// A drop-down list that a turn of the mouse wheel changes only while it has
// the keyboard focus; otherwise the wheel goes on to what lies beneath, so
// scrolling over the window never picks an entry by accident. A click gives
// it the focus; the wheel alone does not.
class WheelGuardedComboBox : public QComboBox {
 public:
  explicit WheelGuardedComboBox(QWidget* parent = nullptr);

 protected:
  void wheelEvent(QWheelEvent* event) override;
};

}  // namespace hiyomi
