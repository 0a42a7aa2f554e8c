#pragma once

#include <QApplication>
#include <QStringList>

namespace hiyomi {

// The window program: one application object that enters the calendar
// folder and runs the settings window modally there. It ends when the window
// closes, or opens the window anew on the folder the user chose with
// "フォルダを開く". Nothing but that choice is saved on the way out.
class CCalendarApp {
 public:
  CCalendarApp(int& argc, char** argv);

  // Builds the settings window without a parent, runs it until it closes,
  // and returns false: there is no message loop after it.
  bool InitInstance();

  // Runs the program; the process's exit status: 1 when the calendar folder
  // could not be had, else 0.
  int Run();

 private:
  QApplication application_;
  QStringList arguments_;  // after the program's name, Qt's own taken out; see argument_bytes.h
  int exitStatus_ = 0;
};

}  // namespace hiyomi
