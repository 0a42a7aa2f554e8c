/*
 * Turns the program's arguments into a call of one command and gives its exit status.
 * RunCommandLine copies the arguments, takes the second as the command and hands on the rest. The
 * holidays and days commands run without a Qt application object, while page, export and print go
 * through RunWithGui, which sets up the environment before it creates one.
 */
#include "app/command_line.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

#include "app/command_args.h"
#include "app/days_command.h"
#include "app/export_command.h"
#include "app/holidays_command.h"
#include "app/page_command.h"
#include "app/print_command.h"

namespace hiyomi {
namespace {

constexpr const char* kUsage =
    "usage: hiyomi                     open the settings window\n"
    "       hiyomi holidays YEAR [--law=2007|current] [--names]\n"
    "       hiyomi days YYYY-MM [--law=2007|current]\n"
    "       hiyomi page YYYY-MM [--preset=NAME] [--json] [--image=FILE]\n"
    "       hiyomi export [--year=YEAR] [--preset=NAME] [--format=bmp|png|pdf] [--open]\n"
    "                     [--paper=a4|a3|b5|letter] [--per-sheet=1|2]\n"
    "       hiyomi print [--printer=NAME] [--year=YEAR] [--preset=NAME]\n"
    "                    [--paper=a4|a3|b5|letter] [--per-sheet=1|2]\n";

// Qt wants a private runtime folder and warns on every start without one;
// this is the folder it would fall back to, made the way it expects.
void ProvideRuntimeFolder() {
  if (std::getenv("XDG_RUNTIME_DIR") != nullptr) return;
  // For user 1000 and a temporary folder of /tmp this gives /tmp/runtime-1000.
  const QByteArray folder = QDir::tempPath().toLocal8Bit() + "/runtime-" +
                            QByteArray::number(static_cast<qulonglong>(getuid()));
  mkdir(folder.constData(), 0700);
  setenv("XDG_RUNTIME_DIR", folder.constData(), 1);
}

// Commands that draw pages need fonts and painters, but never a display.
int RunWithGui(int argc, char** argv, int (*command)(const QStringList&),
               const QStringList& arguments) {
  // Qt reads the platform name while the application object is built, so this must come first; the
  // 1 replaces a value the user has set.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ProvideRuntimeFolder();
  QGuiApplication app(argc, argv);
  return command(arguments);
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (arguments.size() < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  const QString command = arguments.at(1);
  // The first element stands where an option parser expects the program's name: "hiyomi page
  // 2007-04 --json" becomes "hiyomi page", "2007-04", "--json".
  const QStringList rest = QStringList{arguments.at(0) + " " + command} + arguments.mid(2);
  if (command == "holidays") return RunHolidaysCommand(rest);
  if (command == "days") return RunDaysCommand(rest);
  if (command == "page") return RunWithGui(argc, argv, RunPageCommand, rest);
  if (command == "export") return RunWithGui(argc, argv, RunExportCommand, rest);
  if (command == "print") return RunWithGui(argc, argv, RunPrintCommand, rest);
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Both places are filled in one call, so a %2 typed as part of the command stays as it is.
  return UsageError(QString("unknown command \"%1\"\n%2").arg(command, kUsage));
}

}  // namespace hiyomi
