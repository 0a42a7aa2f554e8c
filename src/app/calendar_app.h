#pragma once

#include <QApplication>

namespace hiyomi {

// The window program: one application object that runs the settings window
// modally and ends when it closes. Nothing is saved on the way out.
class CCalendarApp {
 public:
  CCalendarApp(int& argc, char** argv);

  // Builds the settings window without a parent, runs it until it closes,
  // and returns false: there is no message loop after it.
  bool InitInstance();

  // Runs the program; the process's exit status.
  int Run();

 private:
  QApplication application_;
};

}  // namespace hiyomi
