/*
 * Walks the arguments once, taking out the folder option wherever it stands and leaving the rest
 * in order as the command, from which the help and version flags are then read.
 */
#include "folder/start_options.h"

namespace hiyomi {

StartOptions ParseStartOptions(const QStringList& arguments) {
  StartOptions options;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (argument.startsWith("--folder=")) {
      options.folder = argument.mid(9);
    } else if (argument == "--folder") {
      if (i + 1 == arguments.size()) {
        options.folderWithoutValue = true;
        break;
      }
      // The increment also steps over the value: "--folder a print" gives folder "a" and command
      // "print". When the option is repeated, the last one wins.
      options.folder = arguments.at(++i);
    } else {
      options.command << argument;
    }
  }
  if (options.folder && options.folder->isEmpty()) options.folderWithoutValue = true;
  options.help = options.command.value(0) == "help" || options.command.contains("--help") ||
                 options.command.contains("-h");
  options.version = options.command.value(0) == "--version";
  return options;
}

bool WantsCommandLine(const StartOptions& options) {
  return !options.command.isEmpty() || options.folderWithoutValue;
}

}  // namespace hiyomi
