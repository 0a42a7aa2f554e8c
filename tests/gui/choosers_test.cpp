#include "gui/choosers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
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
  for (const Case& c : {Case{12.0, 12}, Case{10.5, 10}, Case{9.96, 9}, Case{72.0, 72}}) {
    QFont font;
    font.setPointSizeF(c.points);
    EXPECT_EQ(WholePoints(font), c.expected) << c.points;
  }
}

// Works the dialog that the chooser opens, as soon as it is open. The work
// runs from the event queue, not inside the poll, so the poll goes on while
// the work waits in a nested event loop: a message box the dialog raises
// while it is worked (a file dialog whose file list has not caught up yet
// refuses the name it was given) is closed and the dialog worked again. A
// dialog that stays open after the work is worked again too; one that never
// closes is rejected, and any other modal window fails the test, so a test
// fails instead of hanging.
template <typename Dialog>
void WhileOpen(std::function<void(Dialog&)> work) {
  constexpr int kMaxAttempts = 100;
  struct State {
    QPointer<Dialog> dialog;
    int attempts = 0;
    bool working = false;
  };
  auto* poll = new QTimer(QCoreApplication::instance());
  poll->setInterval(20);
  auto state = std::make_shared<State>();
  QObject::connect(poll, &QTimer::timeout, [poll, work, state] {
    QWidget* modal = QApplication::activeModalWidget();
    if (state->working) {
      // The work is still queued, or waits in a window the dialog opened.
      if (modal == nullptr || modal == state->dialog) return;
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr || box->parentWidget() != state->dialog) {
        ADD_FAILURE() << "unexpected window: " << modal->windowTitle().toStdString();
      }
      if (auto* window = qobject_cast<QDialog*>(modal)) {
        window->reject();
      } else {
        modal->close();
      }
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      ADD_FAILURE() << "unexpected message: " << box->text().toStdString();
      box->reject();
      return;
    }
    if (state->attempts == 0) state->dialog = qobject_cast<Dialog*>(modal);
    Dialog* dialog = state->dialog;
    if (dialog == nullptr || (state->attempts > 0 && !dialog->isVisible())) {
      if (state->attempts > 0) {
        poll->stop();
        poll->deleteLater();
      }
      return;
    }
    if (++state->attempts > kMaxAttempts) {
      ADD_FAILURE() << "the dialog did not close";
      dialog->reject();
      return;
    }
    state->working = true;
    QMetaObject::invokeMethod(
        poll,
        [work, state] {
          if (state->dialog != nullptr) work(*state->dialog);
          state->working = false;
        },
        Qt::QueuedConnection);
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
    static_cast<QDialog&>(dialog).accept();
  });
  QtFileChooser chooser;
  const std::optional<QString> chosen = chooser.chooseExistingFile(nullptr);

  EXPECT_EQ(filters, QStringList{"(*.*) (*)"});
  EXPECT_EQ(initialName, "*.*");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, QDir(folder.path()).absoluteFilePath("photo"));
  EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).absolutePath());

  WhileOpen<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(chooser.chooseExistingFile(nullptr).has_value());
  QDir::setCurrent(before);
}

TEST(ChoosersTest, FontChooserOffersNoEffectsAndReportsTheChoice) {
  test::App();
  bool effectsShown = true;
  WhileOpen<QFontDialog>([&](QFontDialog& dialog) {
    effectsShown = false;
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) effectsShown |= box->isVisible();
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSize(12);
    dialog.setCurrentFont(font);
    dialog.accept();
  });
  QtFontChooser chooser;
  const std::optional<QFont> font = chooser.chooseFont(nullptr, QFont());
  EXPECT_FALSE(effectsShown);
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(font->family(), "Noto Sans CJK JP");
  EXPECT_EQ(WholePoints(*font), 12);

  WhileOpen<QFontDialog>([](QFontDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(chooser.chooseFont(nullptr, QFont()).has_value());
}

// The chooser opens on the day text's face and size, so changing only the
// face keeps the size.
TEST(ChoosersTest, FontChooserOpensOnTheCurrentFaceAndSize) {
  test::App();
  QFont shown;
  WhileOpen<QFontDialog>([&](QFontDialog& dialog) {
    shown = dialog.currentFont();
    dialog.reject();
  });
  QtFontChooser chooser;
  chooser.chooseFont(nullptr, DayTextFont("Noto Serif CJK JP", 14));
  EXPECT_EQ(shown.family(), "Noto Serif CJK JP");
  EXPECT_EQ(WholePoints(shown), 14);
}

}  // namespace
}  // namespace hiyomi
