#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace hiyomi {

// The user's own settings of the program: the INI file "hiyomi/hiyomi.ini"
// under the desktop's configuration folder (~/.config), or, when file is
// given, that file. Everything the program remembers between runs lives
// there: the calendar folder last opened and the window's state.
std::unique_ptr<QSettings> OpenUserSettings(const QString& file = {});

}  // namespace hiyomi
