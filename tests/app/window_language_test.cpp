// The window speaks Japanese whatever the locale, the messages of the
// libraries below it included. Its test runs under the C locale, where the
// command line speaks English.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

#include "app/japanese_translation.h"
#include "app/settings_dlg.h"
#include "qt_test_support.h"

namespace hiyomi {
namespace {

// Set before main, and so before the application object reads the locale.
const bool kCLocale = [] {
  ::setenv("LANG", "C", 1);
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(name);
  return true;
}();

TEST(WindowLanguage, TheLibrariesMessagesAreJapaneseUnderTheCLocale) {
  ASSERT_TRUE(kCLocale);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  QDir().mkpath("config");
  QFile preset("config/a.cfg");
  ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
  preset.write("[Month]\r\nPict=missing.png\r\n[Day]\r\nCol=7\r\nAnniversaries=missing.txt\r\n");
  preset.close();

  // What the window program does as it starts.
  InstallJapaneseTranslation(test::App());
  SettingsDlgServices services;
  services.stateFile = folder.filePath("state.ini");
  {
    CSettingsDlg dialog(services);
    dialog.show();
    const QString problems = dialog.findChild<QLabel*>("pictureProblems")->text();
    EXPECT_TRUE(problems.contains("missing.png: 開けません: ")) << problems.toStdString();
    EXPECT_EQ(dialog.findChild<QLabel*>("progressLabel")->text().toStdString(), "記念日ファイルを読めません: missing.txt");
  }
  QDir::setCurrent(previous);
}

}  // namespace
}  // namespace hiyomi
