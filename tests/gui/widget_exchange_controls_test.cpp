/*
 * Drives WidgetExchangeControls over a small window of two edits and a check box, going through
 * control numbers on one side and the widgets themselves on the other. The number is the tail of a
 * widget's object name, as in edit1002 for 1002.
 */
#include "gui/widget_exchange_controls.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

#include "qt_test_support.h"

namespace hiyomi {
namespace {

class WidgetExchangeControlsTest : public ::testing::Test {
 protected:
  WidgetExchangeControlsTest() {
    edit_ = new QLineEdit(&window_);
    edit_->setObjectName("edit1002");
    other_ = new QLineEdit(&window_);
    other_->setObjectName("edit1005");
    check_ = new QCheckBox(&window_);
    check_->setObjectName("check1015");
    window_.show();
  }

  QApplication& app_ = test::App();
  QWidget window_;
  QLineEdit* edit_;
  QLineEdit* other_;
  QCheckBox* check_;
  // Built from window_ before the constructor body adds the children, so lookups have to find
  // widgets that were added later.
  WidgetExchangeControls controls_{window_};
};

TEST_F(WidgetExchangeControlsTest, ReadsAndWritesControlsByNumber) {
  const std::string path = "C:\\写真\\とても長いフォルダの名前\\month%M.jpg";
  controls_.setText(1002, path);
  EXPECT_EQ(edit_->text().toStdString(), path);
  EXPECT_EQ(controls_.text(1002), path);
  EXPECT_EQ(edit_->cursorPosition(), 0);  // a long text shows from its start

  controls_.setChecked(1015, true);
  EXPECT_TRUE(check_->isChecked());
  EXPECT_TRUE(controls_.isChecked(1015));
  check_->setChecked(false);
  EXPECT_FALSE(controls_.isChecked(1015));

  // An unknown number reads as empty or unchecked, and writing to it does nothing.
  EXPECT_EQ(controls_.text(9999), "");
  EXPECT_FALSE(controls_.isChecked(9999));
  controls_.setText(9999, "x");
  controls_.setChecked(9999, true);
}

TEST_F(WidgetExchangeControlsTest, ReportInvalidWarnsThenFocusesAndSelectsTheEdit) {
  edit_->setText("12a");
  // Focus starts on the other edit, so finding it on edit_ afterwards shows that reportInvalid
  // moved it.
  other_->setFocus();
  // Must exist before the call, because a modal box holds up its caller until it is answered.
  test::ModalAnswerer answerer(&window_);
  controls_.reportInvalid(1002, "整数を入力してください。");

  ASSERT_EQ(answerer.seen().size(), 1u);
  EXPECT_EQ(answerer.seen()[0].caption, "hiyomi");
  EXPECT_EQ(answerer.seen()[0].text, "整数を入力してください。");
  EXPECT_TRUE(answerer.seen()[0].ownedByWindow);
  EXPECT_EQ(window_.focusWidget(), edit_);
  EXPECT_EQ(edit_->selectedText(), "12a");
}

}  // namespace
}  // namespace hiyomi
