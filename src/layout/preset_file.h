#pragma once

#include <string>

#include "file_replace.h"
#include "layout_settings.h"

namespace hiyomi {

// Loads the preset file at path into the settings. Every field a preset
// holds is overwritten: a missing file, section or key gives its default (0,
// 4 for Day.FontSize, empty strings, flags off). Flags load as 0 or 1; no
// range is checked; Year is left alone. True when the file was read, false
// when the defaults came from a missing or unreadable file.
bool LoadPresetFile(LayoutSettings& settings, const std::string& path);

// Loads the preset named as ListPresets names it, from the preset folder
// below appDir.
bool LoadPreset(LayoutSettings& settings, const std::string& appDir, const std::string& name);

// Writes the settings a preset stores into the file at path, keeping every
// other line of an existing file. The new contents replace the file in one
// step, so a failed save leaves the old file whole. The file stays CP932
// unless a value needs more, in which case it is written as UTF-8 with a
// byte order mark.
FileWriteResult SavePreset(const LayoutSettings& settings, const std::string& path);

}  // namespace hiyomi
