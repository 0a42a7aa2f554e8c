#pragma once

#include <QGuiApplication>

#include <cstdlib>

namespace hiyomi::fuzz {

// The application object that fonts and image readers need, made once for
// the whole run, without a display.
inline void StartApplication() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "hiyomi-fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

}  // namespace hiyomi::fuzz
