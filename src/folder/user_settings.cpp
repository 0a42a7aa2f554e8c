/*
 * Opens the INI store at the given path, or at the per-user location when the path is empty; the
 * caller owns the result.
 */
#include "folder/user_settings.h"

#include "platform/application_name.h"

namespace hiyomi {

std::unique_ptr<QSettings> OpenUserSettings(const QString& file) {
  if (file.isEmpty()) {
    const QString name = QString::fromLatin1(kApplicationName);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, name, name);
  }
  return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

}  // namespace hiyomi
