#include "gui/choosers.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>

namespace hiyomi {
namespace {

// The filter's label is "(*.*)"; the pattern "*" after it makes it list
// files without an extension too, as "*.*" does on Windows. Only the label
// is shown.
constexpr const char* kAllFilesFilter = "(*.*) (*)";

// QFontDialog offers underline and strike-out in one group box; the chooser
// offers no effects, so that group goes, and the sample beside it keeps the
// height the two shared.
void HideEffects(QFontDialog& dialog) {
  int sharedHeight = 0;
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
    if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget())) {
      sharedHeight = std::max(sharedHeight, group->sizeHint().height());
      group->hide();
    }
    box->hide();
  }
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
    if (!group->isHidden()) group->setMinimumHeight(sharedHeight);
  }
}

// The full path of the file chosen in an open-mode file dialog, or nothing.
std::optional<QString> ChooseFile(QWidget* owner, QFileDialog::FileMode mode,
                                  const QString& initialName) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(mode);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  dialog.setNameFilter(QString::fromLatin1(kAllFilesFilter));
  dialog.setDirectory(QDir::currentPath());
  dialog.selectFile(initialName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QFileInfo(files.first()).absoluteFilePath();
}

}  // namespace

std::optional<QString> QtFileChooser::chooseExistingFile(QWidget* owner) {
  return ChooseFile(owner, QFileDialog::ExistingFile, QStringLiteral("*.*"));
}

std::optional<QString> QtFileChooser::choosePresetFile(QWidget* owner) {
  return ChooseFile(owner, QFileDialog::AnyFile, QStringLiteral("*.cfg"));
}

std::optional<QString> QtPresetNameChooser::choosePresetName(QWidget* owner,
                                                             const QString& suggestion) {
  bool ok = false;
  const QString name = QInputDialog::getText(owner, QStringLiteral("名前を付けて保存"),
                                             QStringLiteral("プリセットの名前："), QLineEdit::Normal,
                                             suggestion, &ok);
  if (!ok) return std::nullopt;
  return name;
}

std::optional<QFont> QtFontChooser::chooseFont(QWidget* owner, const QFont& current) {
  QFontDialog dialog(current, owner);
  dialog.setOption(QFontDialog::DontUseNativeDialog, true);
  HideEffects(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFont();
}

QFont DayTextFont(const std::string& face, int size) {
  QFont font;
  if (!face.empty()) font.setFamily(QString::fromStdString(face));
  if (size > 0) font.setPointSize(size);
  return font;
}

int WholePoints(const QFont& font) {
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
  const int tenths = static_cast<int>(points * 10);
  return tenths / 10;
}

}  // namespace hiyomi
