#pragma once

#include <QString>

#include <optional>

namespace hiyomi {

// The folder the window opened last, kept in the user's settings
// (~/.config/hiyomi/hiyomi.ini, beside the window's state) from one run to
// the next.
std::optional<QString> RememberedFolder();
void RememberFolder(const QString& folder);

}  // namespace hiyomi
