#include "cli/command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/command_args.h"
#include "cli/command_text.h"
#include "cli/days_command.h"
#include "cli/export_command.h"
#include "cli/holidays_command.h"
#include "cli/output_stream.h"
#include "cli/page_command.h"
#include "cli/print_command.h"
#include "folder/calendar_folder.h"
#include "folder/start_options.h"
#include "platform/argument_bytes.h"
#include "platform/command_translation.h"
#include "platform/working_folder.h"

#ifndef HIYOMI_VERSION
#error "HIYOMI_VERSION must be defined by the build"
#endif

namespace hiyomi {
namespace {

QString Usage() {
  return CommandText::tr(
      "usage: hiyomi [--folder=DIR]               open the settings window\n"
      "       hiyomi [--folder=DIR] COMMAND ...\n"
      "       hiyomi --help | --version\n"
      "\n"
      "commands:\n"
      "  holidays YEAR [--law=2007|current] [--names]\n"
      "  days YYYY-MM [--law=2007|current]\n"
      "  page YYYY-MM [--preset=NAME] [--json] [--image=FILE] [--dpi=N]\n"
      "  export [--year=YEAR] [--preset=NAME] [--format=bmp|png|pdf] [--open]\n"
      "         [--dpi=N] [--paper=a4|a3|b5|letter] [--per-sheet=1|2]\n"
      "         [--allow-missing-pictures]\n"
      "  print [--printer=NAME] [--year=YEAR] [--preset=NAME]\n"
      "        [--paper=a4|a3|b5|letter] [--per-sheet=1|2] [--allow-missing-pictures]\n"
      "\n"
      "page, export and print work in the calendar folder: DIR, the folder hiyomi is\n"
      "started in when it has config/, or else Hiyomi in the documents folder.\n"
      "Exit status: 0 done, 1 the work failed, 2 a usage error.\n");
}

// Names of files and folders in the text come out as the bytes they are,
// but for control characters.
void Print(std::FILE* stream, const QString& text) {
  std::fputs(TerminalSafe(ArgumentBytes(text)).c_str(), stream);
}

// Qt wants a private runtime folder and warns on every start without one;
// this is the folder it would fall back to, made the way it expects.
void ProvideRuntimeFolder() {
  if (std::getenv("XDG_RUNTIME_DIR") != nullptr) return;
  const QByteArray folder = QDir::tempPath().toLocal8Bit() + "/runtime-" +
                            QByteArray::number(static_cast<qulonglong>(getuid()));
  mkdir(folder.constData(), 0700);
  setenv("XDG_RUNTIME_DIR", folder.constData(), 1);
}

// Commands that draw pages need fonts and painters, but never a display.
// They work in the calendar folder.
bool DrawsPages(const QString& command) {
  return command == "page" || command == "export" || command == "print";
}

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, const QString& command) {
  if (!DrawsPages(command)) return std::make_unique<QCoreApplication>(argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ProvideRuntimeFolder();
  return std::make_unique<QGuiApplication>(argc, argv);
}

// Why the calendar folder cannot be worked in; empty when it can.
QString FolderProblem(const CalendarFolder& folder) {
  switch (folder.readiness) {
    case FolderReadiness::Ready:
    case FolderReadiness::Filled: return {};
    case FolderReadiness::NotAFolder: return CommandText::tr("%1 is not a folder").arg(folder.path);
    case FolderReadiness::NoSample:
      return CommandText::tr("cannot set up the calendar folder %1: the sample of the "
                             "installation (share/hiyomi) is missing")
          .arg(folder.path);
    case FolderReadiness::CannotWrite:
      return CommandText::tr("cannot set up or enter the calendar folder %1").arg(folder.path);
  }
  return {};
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  // The arguments are taken as the bytes they are, not as QCoreApplication
  // decodes them, so that a file name that is not UTF-8 keeps its bytes.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << ArgumentText(argv[i]);
  const StartOptions options = ParseStartOptions(arguments);
  const QString command = options.command.value(0);
  const std::unique_ptr<QCoreApplication> application = MakeApplication(argc, argv, command);
  InstallCommandLineTranslation(*application);

  if (options.folderWithoutValue) {
    return UsageError(CommandText::tr("--folder needs a folder: --folder=DIR\n%1").arg(Usage()));
  }
  if (options.version) {
    return WriteStandardOutput(std::string("hiyomi ") + HIYOMI_VERSION + "\n") ? 0 : 1;
  }
  if (options.help) {
    return WriteStandardOutput(Usage().toLocal8Bit().toStdString()) ? 0 : 1;
  }

  // Paths on the command line are the caller's: relative ones are taken from
  // the folder the command was started in, not from the calendar folder.
  const QString caller = WorkingFolder();
  const QStringList rest = QStringList{"hiyomi " + command} + options.command.mid(1);
  if (command == "holidays") return RunHolidaysCommand(rest);
  if (command == "days") return RunDaysCommand(rest);
  if (!DrawsPages(command)) {
    return UsageError(CommandText::tr("unknown command \"%1\"\n%2").arg(command, Usage()));
  }

  const CalendarFolder folder =
      EnterCalendarFolder(options.folder, QCoreApplication::applicationDirPath());
  if (const QString problem = FolderProblem(folder); !problem.isEmpty()) {
    Print(stderr, "hiyomi: " + problem + "\n");
    return 1;
  }
  if (folder.readiness == FolderReadiness::Filled) {
    Print(stderr, CommandText::tr("hiyomi: made the calendar folder %1 with the sample presets\n")
                      .arg(folder.path));
  }
  if (command == "page") return RunPageCommand(rest, caller);
  if (command == "print") return RunPrintCommand(rest, caller);
  return RunExportCommand(rest, caller);
}

}  // namespace hiyomi
