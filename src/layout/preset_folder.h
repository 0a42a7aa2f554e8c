#pragma once

#include <string>

namespace hiyomi {

// The folder that holds the presets: "config/" below the application
// folder, which normally ends with '/'.
inline std::string PresetFolder(const std::string& appDir) {
  const bool needsSeparator = !appDir.empty() && appDir.back() != '/';
  return appDir + (needsSeparator ? "/" : "") + "config/";
}

}  // namespace hiyomi
