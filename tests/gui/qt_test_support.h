#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hiyomi::test {

// One QApplication for the tests of an executable, made before the first
// test and destroyed after the last, while the rest of Qt still stands.
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  // Whatever a test leaves in the user's settings goes to a folder of its
  // own, never to the user's.
  void SetUp() override {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[8] = "hiyomi";
  char* argv_[2] = {name_, nullptr};
  QTemporaryDir settingsFolder_;
  std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const kQtApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

inline QApplication& App() { return *qApp; }

// Runs the event loop until the condition holds; false after 30 seconds.
inline bool WaitFor(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > 30000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// Presses and releases a key on the widget as the keyboard would: an event
// the widget ignores goes on to its parents.
inline void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(widget, &release);
}

// Types the text into the widget key by key, as the keyboard would.
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

// Answers every message box that opens while it lives: records its caption
// and text and closes it. With onDialog set, every modal dialog, message
// boxes included, goes to onDialog instead.
class ModalAnswerer {
 public:
  struct Seen {
    std::string caption;
    std::string text;
    bool ownedByWindow = false;
  };

  explicit ModalAnswerer(QWidget* owner = nullptr) : owner_(owner) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start();
  }

  std::function<void(QDialog&)> onDialog;
  const std::vector<Seen>& seen() const { return seen_; }

 private:
  void answer() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    if (onDialog) {
      onDialog(*dialog);
    } else if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      seen_.push_back({box->windowTitle().toStdString(), box->text().toStdString(),
                       owner_ != nullptr && box->parentWidget() == owner_});
      box->accept();
    }
  }

  QWidget* owner_;
  QTimer timer_;
  std::vector<Seen> seen_;
};

}  // namespace hiyomi::test
