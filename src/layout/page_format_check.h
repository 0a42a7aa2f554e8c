#pragma once

#include <optional>
#include <string>

#include "layout_settings.h"

namespace hiyomi {

// Why the layout's page cannot be composed (a size or bleed outside what
// the settings window accepts), naming the key and the value; nothing when
// it can. The layout itself is left as it is, so a save keeps the value.
std::optional<std::string> PageFormatProblem(const LayoutSettings& settings);

}  // namespace hiyomi
