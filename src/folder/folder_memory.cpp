/*
 * Keeps one path under a single key, opening the settings afresh for each read and write.
 */
#include "folder/folder_memory.h"

#include <memory>

#include "folder/user_settings.h"

namespace hiyomi {
namespace {

constexpr const char* kFolderKey = "folder";

}  // namespace

std::optional<QString> RememberedFolder() {
  const QString folder = OpenUserSettings()->value(QString::fromLatin1(kFolderKey)).toString();
  // A missing key and an empty value both mean nothing is remembered.
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

void RememberFolder(const QString& folder) {
  OpenUserSettings()->setValue(QString::fromLatin1(kFolderKey), folder);
}

}  // namespace hiyomi
