/*
 * Makes the path absolute, turns it back into its raw bytes and percent-encodes those, so a lone
 * byte 0x83 becomes %83.
 */
#include "platform/file_url.h"

#include <QByteArray>

#include "platform/argument_bytes.h"
#include "platform/working_folder.h"

namespace hiyomi {

QString FileUrl(const QString& path) {
  const QString absolute = path.startsWith('/') ? path : WorkingFolder() + '/' + path;
  const QByteArray bytes = QByteArray::fromStdString(ArgumentBytes(absolute));
  return QStringLiteral("file://") + QString::fromLatin1(bytes.toPercentEncoding("/"));
}

}  // namespace hiyomi
