#pragma once

#include <optional>
#include <string>

namespace hiyomi {

// The file name in the preset folder that a name typed for a new preset is
// saved under: without blanks around it, with ".cfg" added unless it ends
// so in any letter case. Nothing for a name that cannot be a file of that
// folder: empty, "." or "..", or holding a slash, a backslash or a control
// character.
std::optional<std::string> PresetFileName(const std::string& typed);

}  // namespace hiyomi
