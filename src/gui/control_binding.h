#pragma once

#include <QObject>

#include <vector>

#include "gui/widget_exchange_controls.h"
#include "layout/layout_settings.h"

class QComboBox;
class QTreeWidget;
class QWidget;

namespace hiyomi {

// Shows a layout in the settings window's controls and takes it back. The
// window's own showing never counts as the user's edit: it runs under one
// scoped guard, and only the user's changes of a control are signalled.
class ControlBinding : public QObject {
  Q_OBJECT

 public:
  // window: where the controls are found by their object names and what
  // owns the validation messages.
  explicit ControlBinding(QWidget& window);

  // Every control shows the layout; the alignment list shows Day.Text_2
  // and the month list Month.Pict_01 .. Month.Pict_12.
  void show(const LayoutSettings& layout);
  // Only the controls whose fields differ between previous and layout show
  // the layout, so what the user typed elsewhere stays as typed.
  void showChanges(const LayoutSettings& previous, const LayoutSettings& layout);
  // The layout with every field whose control holds an acceptable value
  // taken from it; the others keep their value in base and are marked.
  LayoutSettings takeLeniently(const LayoutSettings& base);
  // Checks the controls as a command takes them: the first value that
  // cannot be taken is reported with its message and gets the focus.
  bool takeStrictly(const LayoutSettings& base);

 signals:
  // The user changed the control of that number.
  void edited(int control);

 private:
  void follow();
  void markRefused(const std::vector<int>& refused);
  void showLists(const LayoutSettings& layout);

  QWidget& window_;
  WidgetExchangeControls controls_;
  QComboBox* alignmentList_;
  QTreeWidget* monthList_;
  bool showing_ = false;
};

}  // namespace hiyomi
