#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace hiyomi {

// What the settings window remembers from one run to the next.
struct WindowState {
  QByteArray geometry;             // QWidget::saveGeometry
  QString preset;                  // the preset last loaded or saved
  std::optional<int> year;         // the year field as last taken
  std::optional<int> previewMonth; // the preview's month entry, 0..12
};

// Reads and writes the window state in the user's settings (see
// folder/user_settings.h), or in file when one is given.
class WindowStateStore {
 public:
  explicit WindowStateStore(QString file = {});

  WindowState load() const;
  void store(const WindowState& state) const;

 private:
  QString file_;
};

}  // namespace hiyomi
