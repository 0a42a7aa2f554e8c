/*
 * Installs translators for the program's own messages and for Qt's when the user's first interface
 * language is Japanese.
 */
#include "app/command_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace hiyomi {
namespace {

void Install(QCoreApplication& application, const QString& name, const QString& folder) {
  // The application owns the translator, which must outlive this call because installing it does
  // not copy it.
  auto* translator = new QTranslator(&application);
  if (translator->load(QLocale::system(), name, QStringLiteral("_"), folder)) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace

void InstallCommandLineTranslation(QCoreApplication& application) {
  // The languages of messages: LANGUAGE, LC_ALL, LC_MESSAGES, then LANG.
  const QStringList languages = QLocale::system().uiLanguages();
  // Only the first choice counts: a list of en-US, then ja-JP installs nothing.
  if (languages.isEmpty() || !languages.front().startsWith(QStringLiteral("ja"))) return;
  Install(application, QStringLiteral("hiyomi"), QStringLiteral(":/i18n"));
  Install(application, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace hiyomi
