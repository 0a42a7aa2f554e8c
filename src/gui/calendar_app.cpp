/*
 * Starts the application object, enters the calendar folder and then runs the settings window in a
 * loop, one dialog for each folder. The constructor collects the arguments, InitInstance parses
 * them and does the work, and Run hands back the exit status. A first folder that cannot be used
 * ends the program; one chosen later is only reported, and the window opens again.
 */
#include "gui/calendar_app.h"

#include "folder/calendar_folder.h"
#include "folder/folder_memory.h"
#include "folder/start_options.h"
#include "gui/app_icon.h"
#include "gui/dialog_font.h"
#include "gui/plain_text.h"
#include "gui/settings_dlg.h"
#include "platform/application_name.h"
#include "platform/argument_bytes.h"
#include "platform/japanese_translation.h"

namespace hiyomi {
namespace {

bool Usable(const CalendarFolder& folder) {
  return folder.readiness == FolderReadiness::Ready || folder.readiness == FolderReadiness::Filled;
}

QString FolderProblem(const CalendarFolder& folder) {
  switch (folder.readiness) {
    case FolderReadiness::NotAFolder:
      return QStringLiteral("%1 はフォルダではありません。").arg(folder.path);
    case FolderReadiness::NoSample:
      return QStringLiteral("カレンダーフォルダ %1 を作れませんでした。\n"
                            "インストールされたサンプル（share/hiyomi）が見つかりません。")
          .arg(folder.path);
    // CannotWrite gets the general message below. The two usable values are listed so that the
    // switch names each case without a default, which lets a compiler warn about a new one.
    case FolderReadiness::Ready:
    case FolderReadiness::Filled:
    case FolderReadiness::CannotWrite: break;
  }
  return QStringLiteral("カレンダーフォルダ %1 を作ることも開くこともできませんでした。")
      .arg(folder.path);
}

void ShowFolderProblem(const CalendarFolder& folder) {
  WarnPlainly(nullptr, FolderProblem(folder));
}

}  // namespace

// QApplication takes argc by reference and lowers it as it removes Qt's own options. application_
// is initialised before the loop below reads argc, so arguments_ holds only what is left.
CCalendarApp::CCalendarApp(int& argc, char** argv) : application_(argc, argv) {
  // The bytes of argv, not QApplication::arguments(), which decodes them and
  // would change a folder name that is not UTF-8.
  for (int i = 1; i < argc; ++i) arguments_ << ArgumentText(argv[i]);
  QApplication::setApplicationName(QString::fromLatin1(kApplicationName));
  // Lets the desktop match the window to its menu entry and icon.
  QApplication::setDesktopFileName(QStringLiteral("io.github.hiyomi.Hiyomi"));
  QApplication::setWindowIcon(AppIcon());
  QApplication::setFont(DialogFont());
  // The window speaks Japanese whatever the locale.
  InstallJapaneseTranslation(application_);
}

bool CCalendarApp::InitInstance() {
  const QString programFolder = QApplication::applicationDirPath();
  const StartOptions options = ParseStartOptions(arguments_);
  const CalendarFolder start = EnterCalendarFolder(options.folder, programFolder);
  if (!Usable(start)) {
    ShowFolderProblem(start);
    exitStatus_ = 1;
    return false;
  }
  for (;;) {
    CSettingsDlg dialog;
    dialog.exec();
    // The one way out of the loop: the dialog closed without naming a folder, and the exit status
    // stays 0.
    if (!dialog.folderToOpen()) return false;
    const CalendarFolder chosen = EnterFolder(*dialog.folderToOpen(), programFolder);
    if (Usable(chosen)) {
      RememberFolder(chosen.path);
    } else {
      ShowFolderProblem(chosen);
    }
  }
}

int CCalendarApp::Run() {
  InitInstance();
  return exitStatus_;
}

}  // namespace hiyomi
