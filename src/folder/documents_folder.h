#pragma once

#include <QByteArray>
#include <QString>

namespace hiyomi {

// The documents folder as xdg-user-dirs names it: the XDG_DOCUMENTS_DIR
// variable when it is set, else the XDG_DOCUMENTS_DIR line of the
// user-dirs.dirs text ("$HOME/Documents" or an absolute path, in double
// quotes). Empty when neither names a folder, or when it names the home
// folder itself, which is how xdg-user-dirs marks a folder as unused.
QString DocumentsFolderFrom(const QString& variable, const QByteArray& userDirs,
                            const QString& homeFolder);

// The same for this process: its environment and
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config without that variable).
QString DocumentsFolder();

}  // namespace hiyomi
