#include "app/command_line.h"

#include <QStringList>

#include <cstdio>

#include "app/command_args.h"
#include "app/holidays_command.h"

namespace hiyomi {
namespace {

constexpr const char* kUsage =
    "usage: hiyomi                     open the settings window\n"
    "       hiyomi holidays YEAR [--law=2007|current]\n";

}  // namespace

int RunCommandLine(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (arguments.size() < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  const QString command = arguments.at(1);
  const QStringList rest = QStringList{arguments.at(0) + " " + command} + arguments.mid(2);
  if (command == "holidays") return RunHolidaysCommand(rest);
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  return UsageError(QString("unknown command \"%1\"\n%2").arg(command, kUsage));
}

}  // namespace hiyomi
