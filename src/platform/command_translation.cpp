#include "platform/command_translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include "platform/japanese_translation.h"

namespace hiyomi {

void InstallCommandLineTranslation(QCoreApplication& application) {
  // The languages of messages: LANGUAGE, LC_ALL, LC_MESSAGES, then LANG.
  const QStringList languages = QLocale::system().uiLanguages();
  if (languages.isEmpty() || !languages.front().startsWith(QStringLiteral("ja"))) return;
  InstallJapaneseTranslation(application);
}

}  // namespace hiyomi
