#include "folder/window_preset.h"

#include <QByteArray>
#include <QDir>
#include <QVariant>

#include <memory>

#include "folder/user_settings.h"
#include "platform/argument_bytes.h"

namespace hiyomi {
namespace {

// One key per folder: its absolute path's bytes, percent-encoded, so that
// a slash or a name that is not UTF-8 makes no group of the INI file.
QString PresetKey(const QString& folder) {
  const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
  return QStringLiteral("windowPresets/") +
         QString::fromLatin1(QByteArray::fromStdString(ArgumentBytes(absolute)).toPercentEncoding());
}

}  // namespace

std::optional<std::string> LastWindowPreset(const QString& folder) {
  const QByteArray preset = OpenUserSettings()->value(PresetKey(folder)).toByteArray();
  if (preset.isEmpty()) return std::nullopt;
  return preset.toStdString();
}

void RememberWindowPreset(const QString& folder, const std::string& preset) {
  OpenUserSettings()->setValue(PresetKey(folder), QByteArray::fromStdString(preset));
}

}  // namespace hiyomi
