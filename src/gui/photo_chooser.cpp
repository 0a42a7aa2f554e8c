/*
 * Asks for a photo or a folder through Qt's file dialogs and turns a cancelled dialog into an
 * empty optional. The photo dialog gains a preview pane, which is placed in the dialog's own grid
 * layout and follows its current file.
 */
#include "gui/photo_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QStringList>

#include "gui/photo_folder.h"
#include "page/picture_thumbnail.h"
#include "platform/argument_bytes.h"

namespace hiyomi {
namespace {

constexpr QSize kPreviewBox(240, 240);

// Shows the thumbnail of the file the dialog's cursor is on.
void AddPreview(QFileDialog& dialog) {
  auto* preview = new QLabel(&dialog);
  preview->setObjectName(QStringLiteral("photoPreview"));
  preview->setFixedSize(kPreviewBox);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameShape(QFrame::StyledPanel);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    // columnCount() is one past the last column, so the preview gets a new column on the right. In
    // a grid of 4 rows and 3 columns it takes column 3, rows 1 to 3.
    grid->addWidget(preview, 1, grid->columnCount(), grid->rowCount() - 1, 1);
  }
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
    // Moving onto a folder empties the preview, so the last photo does not linger there.
    if (!QFileInfo(path).isFile()) {
      preview->clear();
      return;
    }
    const PictureThumbnail thumbnail = MakePictureThumbnail(ArgumentBytes(path), kPreviewBox);
    if (thumbnail.image.isNull()) {
      preview->setText(QStringLiteral("この写真は読めません"));
    } else {
      preview->setPixmap(QPixmap::fromImage(thumbnail.image));
    }
  });
}

QString StartFolder(const QString& start) { return start.isEmpty() ? QDir::currentPath() : start; }

}  // namespace

std::optional<QString> QtPhotoChooser::choosePhoto(QWidget* owner, const QString& start) {
  QFileDialog dialog(owner, QStringLiteral("写真を選ぶ"), StartFolder(start));
  // AddPreview needs the widgets and grid of Qt's own dialog, which a native one does not offer,
  // so this is set before it is called.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({PhotoNameFilter(), QStringLiteral("すべてのファイル (*)")});
  AddPreview(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

std::optional<QString> QtPhotoChooser::choosePhotoFolder(QWidget* owner, const QString& start) {
  const QString folder = QFileDialog::getExistingDirectory(owner, QStringLiteral("写真のフォルダを選ぶ"), StartFolder(start));
  // An empty string is how QFileDialog reports a cancelled choice.
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

}  // namespace hiyomi
