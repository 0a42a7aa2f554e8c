#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace hiyomi {

// The options that hold for the whole program, taken out of its arguments
// before a command sees them.
struct StartOptions {
  std::optional<QString> folder;  // --folder=DIR or --folder DIR, anywhere
  bool folderWithoutValue = false;  // --folder at the end, or --folder= with nothing
  bool help = false;     // help in the place of a command, or --help or -h anywhere
  bool version = false;  // --version in the place of a command
  QStringList command;   // the command and its own arguments
};

// Reads the arguments that follow the program's name.
StartOptions ParseStartOptions(const QStringList& arguments);

// Whether the arguments ask for the command line rather than the window:
// anything beside --folder does.
bool WantsCommandLine(const StartOptions& options);

}  // namespace hiyomi
