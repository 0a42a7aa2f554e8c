#pragma once

#include <string>
#include <vector>

namespace hiyomi {

// The names of the entries of the preset folder below appDir whose names end
// in ".cfg" (in any letter case), folders included, ordered by name without
// regard to letter case as a Windows folder listing shows them. Empty when
// the folder is missing or unreadable.
std::vector<std::string> ListPresets(const std::string& appDir);

}  // namespace hiyomi
