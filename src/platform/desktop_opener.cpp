/*
 * Starts xdg-open detached on the path's file URL; true means only that it started.
 */
#include "platform/desktop_opener.h"

#include <QProcess>
#include <QStringList>

#include "platform/file_url.h"

namespace hiyomi {

bool DesktopOpener::open(const QString& path) {
  return QProcess::startDetached(QStringLiteral("xdg-open"), {FileUrl(path)});
}

}  // namespace hiyomi
