/*
 * Sets up the Qt application, then runs the settings dialog modally, so the program lives in that
 * dialog's event loop and ends when it closes.
 */
#include "app/calendar_app.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/app_icon.h"
#include "app/dialog_font.h"
#include "app/settings_dlg.h"
#include "app/widget_exchange_controls.h"

namespace hiyomi {
namespace {

// Qt's own dialogs and buttons (file and font choosers, message boxes) in
// Japanese, when the translations are installed.
void InstallJapaneseTranslation(QApplication& application) {
  // installTranslator takes no ownership; the application as parent deletes the translator at its
  // end.
  auto* translator = new QTranslator(&application);
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    application.installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace

// QApplication keeps the reference to argc, so the caller's variable must outlive this object.
CCalendarApp::CCalendarApp(int& argc, char** argv) : application_(argc, argv) {
  QApplication::setApplicationName(QString::fromLatin1(kApplicationName));
  QApplication::setWindowIcon(AppIcon());
  QApplication::setFont(DialogFont());
  InstallJapaneseTranslation(application_);
}

bool CCalendarApp::InitInstance() {
  CSettingsDlg dialog;
  dialog.exec();
  return false;
}

// The result is 0 however the dialog was closed.
int CCalendarApp::Run() {
  InitInstance();
  return 0;
}

}  // namespace hiyomi
