/*
 * DocumentsFolder collects the environment and the file's text, and DocumentsFolderFrom decides
 * from those values alone, without touching the disk.
 */
#include "folder/documents_folder.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QProcessEnvironment>

namespace hiyomi {
namespace {

// The quoted value of an XDG_DOCUMENTS_DIR="..." line; empty without one.
QString UserDirsValue(const QByteArray& userDirs) {
  for (const QByteArray& raw : userDirs.split('\n')) {
    const QByteArray line = raw.trimmed();
    const QByteArray key = "XDG_DOCUMENTS_DIR=";
    if (!line.startsWith(key)) continue;
    const QByteArray value = line.mid(key.size());
    // The first line with the key settles it: a value without both quotes gives empty, and later
    // lines are not tried.
    if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"')) return {};
    return QString::fromUtf8(value.mid(1, value.size() - 2));
  }
  return {};
}

QString ExpandHome(const QString& value, const QString& homeFolder) {
  if (value == "$HOME") return homeFolder;
  // mid(5) drops "$HOME" but keeps the slash, so "$HOME/Documents" under /home/u becomes
  // "/home/u/Documents".
  if (value.startsWith("$HOME/")) return homeFolder + value.mid(5);
  return value;
}

}  // namespace

QString DocumentsFolderFrom(const QString& variable, const QByteArray& userDirs,
                            const QString& homeFolder) {
  const QString value = ExpandHome(variable.isEmpty() ? UserDirsValue(userDirs) : variable,
                                   homeFolder);
  // Drops an empty or relative value, and one with a variable other than $HOME at its start, which
  // is still unexpanded here.
  if (!value.startsWith('/')) return {};
  const QString folder = QDir::cleanPath(value);
  return folder == QDir::cleanPath(homeFolder) ? QString() : folder;
}

QString DocumentsFolder() {
  const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QString home = QDir::homePath();
  QString configHome = environment.value("XDG_CONFIG_HOME");
  // An unset variable is empty and fails this test too, so it gets the default as a relative one
  // does.
  if (!configHome.startsWith('/')) configHome = home + "/.config";
  QFile userDirs(configHome + "/user-dirs.dirs");
  const QByteArray text = userDirs.open(QIODevice::ReadOnly) ? userDirs.readAll() : QByteArray();
  return DocumentsFolderFrom(environment.value("XDG_DOCUMENTS_DIR"), text, home);
}

}  // namespace hiyomi
