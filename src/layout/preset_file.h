#pragma once

#include <string>
#include <string_view>

#include "file_replace.h"
#include "ini_file.h"
#include "layout_settings.h"

namespace hiyomi {

// How a preset load went. The settings are overwritten in every case.
enum class PresetLoad {
  Loaded,
  Missing,     // no such file: the defaults
  Unreadable,  // a folder, a pipe, a file too large or a read error: the defaults
};

// A load's outcome; true when the file was read.
struct PresetLoadResult {
  PresetLoad status = PresetLoad::Missing;

  explicit operator bool() const { return status == PresetLoad::Loaded; }
  friend bool operator==(PresetLoadResult result, PresetLoad status) { return result.status == status; }
};

// Loads the preset file at path into the settings. Every field a preset
// holds is overwritten: a missing file, section or key gives its default (0,
// 4 for Day.FontSize, empty strings, flags off). Flags load as 0 or 1; no
// range is checked; Year is left alone.
PresetLoadResult LoadPresetFile(LayoutSettings& settings, const std::string& path);

// Loads the preset named as ListPresets names it, from the preset folder
// below appDir. An empty name (an empty list) names no file: the defaults.
PresetLoadResult LoadPreset(LayoutSettings& settings, const std::string& appDir, const std::string& name);

// The fields a preset holds, read from the bytes of a preset file.
void LoadPresetBytes(LayoutSettings& settings, std::string_view bytes);

struct PresetBytes {
  bool ok = false;
  std::string bytes;  // the new file, when ok
  std::string error;  // why not, for the user
};

// The new contents of a preset file holding file's lines with the settings
// written into it, by the rules of SavePreset below.
PresetBytes ComposePresetFile(const LayoutSettings& settings, IniFile file);

// Writes the settings a preset stores into the file at path, keeping every
// other line of an existing file. The new contents replace the file in one
// step, so a failed save leaves the old file whole. The file stays CP932
// unless a value needs more, in which case it is written as UTF-8 with a
// byte order mark. A save that would not load back as saved is refused
// before anything is written, and the error names each field that would
// change and why: a value the reading cleans ('#', "//", blanks at the end,
// enclosing quotes), one longer than the 255 bytes a read takes, or a line
// of the old file that would no longer read the same.
FileWriteResult SavePreset(const LayoutSettings& settings, const std::string& path);

}  // namespace hiyomi
