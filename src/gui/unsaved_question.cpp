/*
 * Shows a modal warning with three buttons and turns the clicked one into an UnsavedChoice.
 */
#include "gui/unsaved_question.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/application_name.h"

namespace hiyomi {

UnsavedChoice AskAboutUnsavedChanges(QWidget* owner, const QString& presetName) {
  QMessageBox box(owner);
  box.setIcon(QMessageBox::Warning);
  box.setWindowTitle(QString::fromLatin1(kApplicationName));
  box.setText(presetName.isEmpty()
                  ? QStringLiteral("レイアウトの変更が保存されていません。保存しますか？")
                  : QStringLiteral("プリセット「%1」の変更が保存されていません。保存しますか？")
                        .arg(presetName));
  QPushButton* save = box.addButton(QString::fromUtf8(kSaveButtonText), QMessageBox::AcceptRole);
  QPushButton* discard =
      box.addButton(QString::fromUtf8(kDiscardButtonText), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QString::fromUtf8(kCancelButtonText), QMessageBox::RejectRole);
  // Enter saves, and Escape or the close button counts as a click on cancel, so dismissing the box
  // discards nothing.
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  // The buttons are told apart by pointer; whatever is neither save nor discard falls through to
  // Cancel.
  if (box.clickedButton() == save) return UnsavedChoice::Save;
  if (box.clickedButton() == discard) return UnsavedChoice::Discard;
  return UnsavedChoice::Cancel;
}

}  // namespace hiyomi
