/*
 * Tests the choosers by working the modal dialogs they open. WhileOpen starts a timer before the
 * chooser is called; the dialog's own event loop then fires it, so the work runs while the chooser
 * is still blocked. Each chooser is called twice, once to accept a choice and once to cancel.
 */
#include "app/choosers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include "qt_test_support.h"

namespace hiyomi {
namespace {

TEST(ChoosersTest, WholePointsTruncatesTenthsOfAPoint) {
  test::App();
  struct Case {
    double points;
    int expected;
  };
  // 9.96 tells cutting off from rounding: rounding it to a whole point, or to a tenth first, would
  // give 10.
  for (const Case& c : {Case{12.0, 12}, Case{10.5, 10}, Case{9.96, 9}, Case{72.0, 72}}) {
    QFont font;
    font.setPointSizeF(c.points);
    EXPECT_EQ(WholePoints(font), c.expected) << c.points;
  }
}

// Works the dialog that the chooser opens, as soon as it is open. A dialog
// that stays open after the work (a busy machine can refuse an early accept)
// is worked again; one that never closes is rejected, and a message box it
// raises fails the test, so a test fails instead of hanging.
template <typename Dialog>
void WhileOpen(std::function<void(Dialog&)> work) {
  // With a poll every 20 ms, 100 attempts give the dialog about two seconds to close.
  constexpr int kMaxAttempts = 100;
  auto* poll = new QTimer(QCoreApplication::instance());
  poll->setInterval(20);
  // Shared with the lambda because both outlive this function's return. The QPointer turns null by
  // itself when the dialog is destroyed.
  auto target = std::make_shared<QPointer<Dialog>>();
  auto attempts = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, work, target, attempts] {
    QWidget* modal = QApplication::activeModalWidget();
    // Looked at first: a message box raised over the dialog is the active modal widget, and the
    // dialog cannot close beneath it.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      ADD_FAILURE() << "unexpected message: " << box->text().toStdString();
      box->reject();
      return;
    }
    // The target is fixed once work has begun, so a modal dialog opened later is not mistaken for
    // it.
    if (*attempts == 0) *target = qobject_cast<Dialog*>(modal);
    Dialog* dialog = *target;
    // Before the first attempt, no dialog means waiting for the next tick. After one, a destroyed
    // or hidden dialog means the work is done, and the timer removes itself.
    if (dialog == nullptr || (*attempts > 0 && !dialog->isVisible())) {
      if (*attempts > 0) {
        poll->stop();
        poll->deleteLater();
      }
      return;
    }
    if (++*attempts <= kMaxAttempts) {
      work(*dialog);
    } else {
      ADD_FAILURE() << "the dialog did not close";
      dialog->reject();
    }
  });
  poll->start();
}

TEST(ChoosersTest, FileChooserListsEveryFileUnderOneFilterAndKeepsTheWorkingFolder) {
  test::App();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile(folder.filePath("photo")).open(QIODevice::WriteOnly);  // no extension
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.path()));

  QStringList filters;
  QString initialName;
  WhileOpen<QFileDialog>([&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) initialName = name->text();
    dialog.selectFile(folder.filePath("photo"));
    // QFileDialog::accept() is protected, so the call goes through QDialog; being virtual, it
    // still runs the file dialog's own version.
    static_cast<QDialog&>(dialog).accept();
  });
  QtFileChooser chooser;
  const std::optional<QString> chosen = chooser.chooseExistingFile(nullptr);

  EXPECT_EQ(filters, QStringList{"(*.*) (*)"});
  EXPECT_EQ(initialName, "*.*");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, QDir(folder.path()).absoluteFilePath("photo"));
  EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).absolutePath());

  // The first timer may still be running here. It stops at its next tick, as its dialog is closed.
  WhileOpen<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(chooser.chooseExistingFile(nullptr).has_value());
  QDir::setCurrent(before);
}

TEST(ChoosersTest, FontChooserOffersNoEffectsAndReportsTheChoice) {
  test::App();
  bool effectsShown = true;
  WhileOpen<QFontDialog>([&](QFontDialog& dialog) {
    // Starting from true makes the test fail if this work never runs. Visibility has to be read
    // now, because the children of a closed dialog all count as hidden.
    effectsShown = false;
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) effectsShown |= box->isVisible();
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSize(12);
    dialog.setCurrentFont(font);
    dialog.accept();
  });
  QtFontChooser chooser;
  const std::optional<QFont> font = chooser.chooseFont(nullptr);
  EXPECT_FALSE(effectsShown);
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(font->family(), "Noto Sans CJK JP");
  EXPECT_EQ(WholePoints(*font), 12);

  WhileOpen<QFontDialog>([](QFontDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(chooser.chooseFont(nullptr).has_value());
}

}  // namespace
}  // namespace hiyomi
