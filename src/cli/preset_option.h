#pragma once

#include <QString>

#include <optional>

#include "layout/layout_settings.h"

namespace hiyomi {

struct PresetChoice {
  std::optional<LayoutSettings> settings;  // empty when the preset could not be had
  QString error;                           // why, for the user
};

// The layout of the `--preset=NAME` option in the working folder appDir
// (names and paths as text in the form of argument_bytes.h):
// NAME is a file of config/, or a path when it holds a '/' (relative to
// callerFolder, the folder the command was started in). Without a name,
// the preset the window last had open in the folder (said on stderr), else
// the first preset (defaults when there is none). The alignment index is what the window's list would show: -1 for a
// value outside 0..2.
PresetChoice LoadPresetOption(const QString& appDir, const std::optional<QString>& name,
                              const QString& callerFolder);

}  // namespace hiyomi
