/*
 * Loads two catalogues, the program's from its resources and Qt's from the Qt translations folder,
 * then has the libraries' messages looked up through the same installed translators.
 */
#include "platform/japanese_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <string>

#include "layout/message_text.h"

namespace hiyomi {
namespace {

void Install(QCoreApplication& application, const QString& name, const QString& folder) {
  // The application owns the translator, which has to outlive this call. One that finds no
  // catalogue is deleted at once, and its messages stay English.
  auto* translator = new QTranslator(&application);
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), name, QStringLiteral("_"), folder)) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

// The libraries' messages go through the translators installed on the
// application, like the program's own.
std::string TranslateMessage(const char* context, const char* english) {
  return QCoreApplication::translate(context, english).toStdString();
}

}  // namespace

void InstallJapaneseTranslation(QCoreApplication& application) {
  Install(application, QStringLiteral("hiyomi"), QStringLiteral(":/i18n"));
  Install(application, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  InstallMessageTranslator(&TranslateMessage);
}

}  // namespace hiyomi
