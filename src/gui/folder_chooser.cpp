/*
 * Runs the folder dialog modally and turns the empty string it gives on cancel into nothing.
 */
#include "gui/folder_chooser.h"

#include <QFileDialog>

namespace hiyomi {

std::optional<QString> QtFolderChooser::chooseFolder(QWidget* owner, const QString& current) {
  const QString folder =
      QFileDialog::getExistingDirectory(owner, QStringLiteral("フォルダを開く"), current);
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

}  // namespace hiyomi
