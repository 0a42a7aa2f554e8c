/*
 * Picks the calendar folder from the first source that applies and returns it as a cleaned
 * absolute path, without creating it.
 */
#include "app/folder_choice.h"

#include <QDir>
#include <QFileInfo>

namespace hiyomi {
namespace {

constexpr const char* kCalendarFolderName = "Hiyomi";

QString Absolute(const QString& base, const QString& path) {
  return QDir::cleanPath(QDir(base).absoluteFilePath(path));
}

}  // namespace

QString ChooseCalendarFolder(const FolderChoice& choice) {
  if (choice.given) return Absolute(choice.startFolder, *choice.given);
  if (QFileInfo(choice.startFolder + "/config").isDir()) return Absolute(choice.startFolder, ".");
  // A remembered folder that is no longer there is passed over for the default one.
  if (choice.remembered && QFileInfo(*choice.remembered).isDir()) {
    return Absolute(choice.startFolder, *choice.remembered);
  }
  const QString parent = choice.documentsFolder.isEmpty() ? choice.homeFolder : choice.documentsFolder;
  return Absolute(parent, QString::fromLatin1(kCalendarFolderName));
}

}  // namespace hiyomi
