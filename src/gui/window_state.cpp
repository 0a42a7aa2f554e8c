/*
 * Loads and stores the window's state under fixed keys, opening the settings anew for each call so
 * that no handle stays open between them. The keys must stay the same, or values already stored
 * are no longer found.
 */
#include "gui/window_state.h"

#include <QSettings>
#include <QVariant>

#include <memory>
#include <utility>

#include "folder/user_settings.h"

namespace hiyomi {
namespace {

constexpr const char* kGeometry = "window/geometry";
constexpr const char* kPreset = "window/preset";
constexpr const char* kYear = "window/year";
constexpr const char* kPreviewMonth = "window/previewMonth";

// Tells an absent or non-numeric value from a real zero: "0" gives 0, while a missing key or "abc"
// gives nothing. The number's range is not checked.
std::optional<int> ReadInt(const QSettings& settings, const char* key) {
  bool ok = false;
  const int value = settings.value(QString::fromLatin1(key)).toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace

WindowStateStore::WindowStateStore(QString file) : file_(std::move(file)) {}

WindowState WindowStateStore::load() const {
  const std::unique_ptr<QSettings> settings = OpenUserSettings(file_);
  WindowState state;
  state.geometry = settings->value(QString::fromLatin1(kGeometry)).toByteArray();
  state.preset = settings->value(QString::fromLatin1(kPreset)).toString();
  state.year = ReadInt(*settings, kYear);
  state.previewMonth = ReadInt(*settings, kPreviewMonth);
  return state;
}

void WindowStateStore::store(const WindowState& state) const {
  const std::unique_ptr<QSettings> settings = OpenUserSettings(file_);
  settings->setValue(QString::fromLatin1(kGeometry), state.geometry);
  settings->setValue(QString::fromLatin1(kPreset), state.preset);
  // An empty optional leaves the stored entry alone, so an earlier year or month survives and is
  // loaded next time.
  if (state.year) settings->setValue(QString::fromLatin1(kYear), *state.year);
  if (state.previewMonth) settings->setValue(QString::fromLatin1(kPreviewMonth), *state.previewMonth);
  settings->sync();
}

}  // namespace hiyomi
