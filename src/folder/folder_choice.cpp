/*
 * Picks the folder by testing the candidates in turn; it creates nothing, so the folder returned
 * may not exist yet.
 */
#include "folder/folder_choice.h"

#include <QDir>

#include <filesystem>
#include <system_error>

#include "platform/argument_bytes.h"

namespace hiyomi {
namespace {

constexpr const char* kCalendarFolderName = "Hiyomi";

bool IsFolder(const QString& path) {
  std::error_code error;
  // With the error code a path that cannot be examined counts as no folder instead of throwing.
  return std::filesystem::is_directory(ArgumentBytes(path), error);
}

QString Absolute(const QString& base, const QString& path) {
  return QDir::cleanPath(QDir(base).absoluteFilePath(path));
}

}  // namespace

QString ChooseCalendarFolder(const FolderChoice& choice) {
  // A given folder wins unexamined: "cal" from /home/u gives "/home/u/cal", while an absolute path
  // ignores the start folder.
  if (choice.given) return Absolute(choice.startFolder, *choice.given);
  if (IsFolder(choice.startFolder + "/config")) return Absolute(choice.startFolder, ".");
  if (choice.remembered && IsFolder(*choice.remembered)) {
    return Absolute(choice.startFolder, *choice.remembered);
  }
  const QString parent = choice.documentsFolder.isEmpty() ? choice.homeFolder : choice.documentsFolder;
  return Absolute(parent, QString::fromLatin1(kCalendarFolderName));
}

}  // namespace hiyomi
