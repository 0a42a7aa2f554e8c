#include "app/opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace hiyomi {

bool DesktopOpener::open(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::current().absoluteFilePath(path)));
}

}  // namespace hiyomi
