#include "gui/template_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <utility>
#include <vector>

#include "gui/wheel_guarded_combo.h"
#include "page/page_fonts.h"

namespace hiyomi {
namespace {

// Pixels of background on either side of a group box's title.
constexpr int kTitlePadding = 2;

int TextWidth(const QWidget& widget, const QString& text) {
  const QFontMetrics metrics(widget.font());
  int width = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    width = std::max(width, metrics.horizontalAdvance(line));
  }
  return width;
}

QLabel* MakeLabel(QWidget& window, const QString& text, ControlKind kind) {
  auto* label = new QLabel(text, &window);
  label->setTextFormat(Qt::PlainText);
  const Qt::Alignment horizontal = kind == ControlKind::LabelRight ? Qt::AlignRight : Qt::AlignLeft;
  label->setAlignment(horizontal | Qt::AlignTop);
  if (kind == ControlKind::LabelBordered) {
    label->setFrameShape(QFrame::Box);
    label->setWordWrap(true);
  }
  return label;
}

QTreeWidget* MakeListView(QWidget& window) {
  auto* list = new QTreeWidget(&window);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setFrameShape(QFrame::StyledPanel);
  return list;
}

QWidget* MakeControl(QWidget& window, const ControlTemplate& control) {
  const QString text = QString::fromUtf8(control.text);
  switch (control.kind) {
    case ControlKind::GroupBox: {
      auto* group = new QGroupBox(&window);
      group->setAccessibleName(text);
      return group;
    }
    case ControlKind::Label:
    case ControlKind::LabelRight:
    case ControlKind::LabelBordered:
      return MakeLabel(window, text, control.kind);
    case ControlKind::Edit:
      return new QLineEdit(&window);
    case ControlKind::CheckBox:
      return new QCheckBox(text, &window);
    case ControlKind::PushButton: {
      // A focused button takes Enter itself; no button is the default.
      auto* button = new QPushButton(text, &window);
      button->setAutoDefault(false);
      return button;
    }
    case ControlKind::DropDownList: {
      // A list's template text names its items, one a line.
      auto* list = new WheelGuardedComboBox(&window);
      if (!text.isEmpty()) list->addItems(text.split('\n'));
      return list;
    }
    case ControlKind::DropDownCombo: {
      auto* combo = new WheelGuardedComboBox(&window);
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::InsertAlphabetically);
      return combo;
    }
    case ControlKind::ListView:
      return MakeListView(window);
  }
  return nullptr;
}

// The width the control's text needs, or 0 when it has none to fit.
int NeededWidth(const QWidget& widget, const ControlTemplate& control) {
  const QString text = QString::fromUtf8(control.text);
  switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::LabelRight:
      return TextWidth(widget, text);
    case ControlKind::CheckBox:
      return widget.sizeHint().width();
    default:
      return 0;
  }
}

// The box widened to the width its text needs: a left-aligned control grows
// to the right, a right-aligned label to the left.
QRect WidenedGeometry(const QWidget& widget, const ControlTemplate& control, QRect box) {
  const int needed = NeededWidth(widget, control);
  if (needed <= box.width()) return box;
  if (control.kind == ControlKind::LabelRight) box.setLeft(box.right() + 1 - needed);
  else box.setWidth(needed);
  return box;
}

bool IsInput(const QWidget& widget) {
  return qobject_cast<const QLineEdit*>(&widget) != nullptr ||
         qobject_cast<const QComboBox*>(&widget) != nullptr ||
         qobject_cast<const QAbstractButton*>(&widget) != nullptr;
}

// Slides a widened box to the left until it clears the input controls that
// start to the right of it, so a label never runs under its own edit.
QRect ClearOfInputs(const QWidget& window, const QWidget& widget, QRect box) {
  for (const QWidget* other : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == &widget || other->isHidden() || !IsInput(*other)) continue;
    const QRect taken = other->geometry();
    if (taken.intersects(box) && taken.left() > box.left()) box.moveRight(taken.left() - 1);
  }
  return box;
}

// A group box as Windows draws it: the frame starts half a line below the
// box's top and the title stands on the frame's top line, one average
// letter in from the left. Qt styles put the title above the frame instead,
// which pushes the frame onto the first row of controls.
void PlaceGroupBox(QWidget& window, QWidget& group, const QString& title, QRect box) {
  const QFontMetrics metrics(window.font());
  const int lineHeight = metrics.ascent() + metrics.descent();
  group.setGeometry(box.adjusted(0, lineHeight / 2, 0, 0));

  auto* label = new QLabel(title, &window);
  label->setTextFormat(Qt::PlainText);
  label->setAutoFillBackground(true);
  label->setContentsMargins(kTitlePadding, 0, kTitlePadding, 0);
  const int letter = DialogBaseUnits(window.font()).width();
  label->setGeometry(box.x() + letter, box.y(),
                     metrics.horizontalAdvance(title) + 2 * kTitlePadding, lineHeight);
}

// A drop-down's template height includes its open list; closed, it is as
// tall as the style makes it.
QRect ClosedComboGeometry(const QWidget& combo, QRect box) {
  box.setHeight(combo.sizeHint().height());
  return box;
}

}  // namespace

QSize ControlsExtent(const QWidget& window) {
  QRect extent;
  for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isHidden()) extent |= child->geometry();
  }
  return QSize(extent.right() + 1, extent.bottom() + 1);
}

QString ControlObjectName(ControlKind kind, int number) {
  return QString::fromLatin1(ObjectNamePrefix(kind)) + QString::number(number);
}

void CreateTemplateControls(QWidget& window, std::span<const ControlTemplate> controls) {
  std::vector<std::pair<QWidget*, const ControlTemplate*>> created;
  for (const ControlTemplate& control : controls) {
    QWidget* widget = MakeControl(window, control);
    if (control.number != 0) widget->setObjectName(ControlObjectName(control.kind, control.number));
    const QRect box =
        DialogUnitsToPixels(QRect(control.x, control.y, control.width, control.height), window.font());
    if (control.kind == ControlKind::GroupBox) {
      PlaceGroupBox(window, *widget, QString::fromUtf8(control.text), box);
    } else if (control.kind == ControlKind::DropDownList ||
               control.kind == ControlKind::DropDownCombo) {
      widget->setGeometry(ClosedComboGeometry(*widget, box));
    } else {
      widget->setGeometry(box);
    }
    widget->setVisible(control.visible);
    created.emplace_back(widget, &control);
  }
  // Texts are fitted once every control stands where the template puts it;
  // hidden controls keep their template boxes.
  for (const auto& [widget, control] : created) {
    if (!control->visible) continue;
    const QRect widened = WidenedGeometry(*widget, *control, widget->geometry());
    if (widened != widget->geometry()) widget->setGeometry(ClearOfInputs(window, *widget, widened));
  }
}

}  // namespace hiyomi
