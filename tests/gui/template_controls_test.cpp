/*
 * Builds the widgets of the whole settings template in a bare window and checks them against the
 * template's rows: type, text, visibility, place, tab order and room for the text. The fixture
 * creates and shows the window before each test. Tests find numbered widgets by object name, and
 * turn template units into pixels with the same window font that the fixture set.
 */
#include "gui/template_controls.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <vector>

#include "gui/dialog_font.h"
#include "gui/settings_template.h"
#include "page/page_fonts.h"
#include "qt_test_support.h"

namespace hiyomi {
namespace {

class TemplateControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The font comes before the controls and the resize, because dialog units become pixels by way
    // of the window's font; a later change would make units() disagree with the geometry already
    // set.
    window_.setFont(DialogFont());
    CreateTemplateControls(window_, SettingsTemplate());
    window_.resize(units(QRect(0, 0, 255, 367)).size());
    // Without this, isVisible() would be false for each child, and the visibility and tab order
    // tests rely on it.
    window_.show();
  }

  // Returns null when no widget has the expected name; callers that use the result must check it
  // first.
  QWidget* numbered(const ControlTemplate& control) {
    return window_.findChild<QWidget*>(ControlObjectName(control.kind, control.number));
  }

  QRect units(const QRect& rect) const { return DialogUnitsToPixels(rect, window_.font()); }

  // Declared before window_ because members are initialised in this order and Qt needs its
  // application object before the first widget.
  QApplication& app_ = test::App();
  QWidget window_;
};

TEST_F(TemplateControlsTest, EveryNumberedControlHasItsKindNameAndText) {
  for (const ControlTemplate& control : SettingsTemplate()) {
    if (control.number == 0) continue;
    QWidget* widget = numbered(control);
    ASSERT_NE(widget, nullptr) << control.number;
    EXPECT_EQ(widget->isVisible(), control.visible) << control.number;
    switch (control.kind) {
      case ControlKind::Edit:
        EXPECT_NE(qobject_cast<QLineEdit*>(widget), nullptr) << control.number;
        break;
      case ControlKind::CheckBox:
        // Asserted rather than expected, since the next line dereferences the same cast.
        ASSERT_NE(qobject_cast<QCheckBox*>(widget), nullptr) << control.number;
        EXPECT_EQ(qobject_cast<QCheckBox*>(widget)->text(), QString::fromUtf8(control.text));
        break;
      case ControlKind::PushButton:
        ASSERT_NE(qobject_cast<QPushButton*>(widget), nullptr) << control.number;
        EXPECT_EQ(qobject_cast<QPushButton*>(widget)->text(), QString::fromUtf8(control.text));
        EXPECT_FALSE(qobject_cast<QPushButton*>(widget)->isDefault());
        break;
      case ControlKind::DropDownList:
        ASSERT_NE(qobject_cast<QComboBox*>(widget), nullptr) << control.number;
        EXPECT_FALSE(qobject_cast<QComboBox*>(widget)->isEditable());
        break;
      case ControlKind::DropDownCombo:
        ASSERT_NE(qobject_cast<QComboBox*>(widget), nullptr) << control.number;
        EXPECT_TRUE(qobject_cast<QComboBox*>(widget)->isEditable());
        break;
      case ControlKind::ListView:
        EXPECT_NE(qobject_cast<QTreeWidget*>(widget), nullptr) << control.number;
        break;
      // Kinds without a case of their own are checked only for existence and visibility.
      default:
        break;
    }
  }
  // Two positions are written out in template units instead of being read from the template, so a
  // shifted row is noticed too.
  EXPECT_EQ(window_.findChild<QLineEdit*>("edit1002")->geometry(),
            units(QRect(48, 47, 40, 12)));
  EXPECT_EQ(window_.findChild<QPushButton*>("button1059")->geometry(),
            units(QRect(183, 61, 50, 14)));
}

TEST_F(TemplateControlsTest, TabOrderFollowsTheTemplateAndSkipsHiddenControls) {
  std::vector<QWidget*> expected;
  for (const ControlTemplate& control : SettingsTemplate()) {
    if (control.number != 0 && control.visible) expected.push_back(numbered(control));
  }
  // The focus chain is a ring, so walking from the first control until it comes round again meets
  // each widget once. It also holds the window itself and inner parts such as the line edit of an
  // editable combo box; the parent test leaves these out, as only direct children of the window
  // stand for template rows.
  std::vector<QWidget*> chain;
  QWidget* first = expected.front();
  first->setFocus();
  QWidget* widget = first;
  do {
    if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
        widget->parentWidget() == &window_) {
      chain.push_back(widget);
    }
    widget = widget->nextInFocusChain();
  } while (widget != first);
  EXPECT_EQ(chain, expected);
}

TEST_F(TemplateControlsTest, NoTextIsClipped) {
  for (QLabel* label : window_.findChildren<QLabel*>()) {
    // Hidden labels are passed over, as their text needs no room.
    if (!label->isVisibleTo(&window_)) continue;
    const QFontMetrics metrics(label->font());
    EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
        << label->text().toStdString();
    EXPECT_LE(metrics.height(), label->height()) << label->text().toStdString();
  }
  for (QCheckBox* box : window_.findChildren<QCheckBox*>()) {
    if (!box->isVisibleTo(&window_)) continue;
    // The size hint counts the check mark and its spacing as well as the text, so measuring the
    // text alone would be too lenient.
    EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
  }
  // A widened label never runs under an input control.
  for (QLabel* label : window_.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&window_)) continue;
    for (QWidget* input : window_.findChildren<QWidget*>()) {
      const bool isInput = qobject_cast<QLineEdit*>(input) != nullptr ||
                           qobject_cast<QComboBox*>(input) != nullptr ||
                           qobject_cast<QAbstractButton*>(input) != nullptr;
      // An edit inside a combo box has coordinates relative to that box, so its rectangle cannot
      // be compared with a label's; the combo box itself is compared instead.
      if (!isInput || !input->isVisibleTo(&window_) || input->parentWidget() != &window_) continue;
      EXPECT_FALSE(label->geometry().intersects(input->geometry()))
          << label->text().toStdString() << " / " << input->objectName().toStdString();
    }
  }
}

TEST_F(TemplateControlsTest, AWidenedRightAlignedLabelKeepsItsRightEdge) {
  // "横位置：" at 18,179, 27 units wide, right-aligned against edit 1022.
  const QRect box = units(QRect(18, 179, 27, 8));
  for (QLabel* label : window_.findChildren<QLabel*>()) {
    // The x position is left out of the match on purpose: a label widened to the left no longer
    // starts at box.x(), but its top and text are unchanged.
    if (label->alignment() & Qt::AlignRight && label->y() == box.y() &&
        label->text() == QString::fromUtf8("横位置：")) {
      // Both edges come from QRect::right(), which is x + width - 1, so the comparison holds
      // whatever the widths are.
      EXPECT_EQ(label->geometry().right(), box.right());
      EXPECT_GE(label->width(), box.width());
      return;
    }
  }
  // Reached only when no label matched; otherwise the test would pass without having checked
  // anything.
  FAIL() << "the right-aligned label of Day.Left was not found";
}

}  // namespace
}  // namespace hiyomi
