/*
 * Keeps one folder path in the user's INI settings; both functions must name the same organization
 * and application to reach the same entry.
 */
#include "app/folder_memory.h"

#include <QSettings>

namespace hiyomi {
namespace {

constexpr const char* kOrganization = "hiyomi";
constexpr const char* kApplication = "hiyomi";
constexpr const char* kFolderKey = "folder";

}  // namespace

std::optional<QString> RememberedFolder() {
  const QSettings settings(QSettings::IniFormat, QSettings::UserScope, kOrganization, kApplication);
  const QString folder = settings.value(kFolderKey).toString();
  // A missing key also reads as an empty string, so both cases count as nothing remembered.
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

void RememberFolder(const QString& folder) {
  QSettings settings(QSettings::IniFormat, QSettings::UserScope, kOrganization, kApplication);
  settings.setValue(kFolderKey, folder);
}

}  // namespace hiyomi
