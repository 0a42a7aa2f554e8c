#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace hiyomi {

// Lets the user pick a calendar folder, starting at the current one. The
// chosen folder's path, or nothing when the user cancelled.
class FolderChooser {
 public:
  virtual ~FolderChooser() = default;
  virtual std::optional<QString> chooseFolder(QWidget* owner, const QString& current) = 0;
};

// QFileDialog for folders, titled "フォルダを開く".
class QtFolderChooser : public FolderChooser {
 public:
  std::optional<QString> chooseFolder(QWidget* owner, const QString& current) override;
};

}  // namespace hiyomi
