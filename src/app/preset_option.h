#pragma once

#include <QString>

#include <optional>
#include <string>

#include "layout/layout_settings.h"

namespace hiyomi {

struct PresetChoice {
  std::optional<LayoutSettings> settings;  // empty when the preset could not be had
  QString error;                           // why, for the user
};

// The layout of the `--preset=NAME` option in the working folder appDir
// (empty for the current folder): NAME is a file of config/, or a path when
// it holds a '/'; both are bytes, as the file system has them. Without a
// name, the first preset as the settings window picks it (defaults when
// there is none). A preset that is there but cannot be read (a folder, a
// pipe, a file too large) is an error, never a layout of defaults. The
// alignment index is what the window's list would show: -1 for a value
// outside 0..2.
PresetChoice LoadPresetOption(const std::string& appDir, const std::optional<std::string>& name);

}  // namespace hiyomi
