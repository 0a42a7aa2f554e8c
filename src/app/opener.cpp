/*
 * Opens a file through the desktop, reading FileUrl's text as an already encoded URL.
 */
#include "app/opener.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/file_url.h"

namespace hiyomi {

bool DesktopOpener::open(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromEncoded(FileUrl(path).toLatin1()));
}

}  // namespace hiyomi
