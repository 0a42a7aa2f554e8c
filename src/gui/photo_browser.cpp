/*
 * Lists a folder's photos as icons that can be dragged out as file URLs. Each item stores its full
 * path, and that path ties everything together: it becomes the dragged URL and it matches an
 * arriving thumbnail to its row. Items appear at once by name, and icons are filled in either
 * directly or when the shared loader reports a path as ready.
 */
#include "gui/photo_browser.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/photo_folder.h"
#include "gui/plain_text.h"
#include "gui/thumbnail_loader.h"

namespace hiyomi {
namespace {

constexpr QSize kIconSize(128, 96);
constexpr int kPathRole = Qt::UserRole;

// A list whose dragged items carry their files' URLs, as the file
// manager's do.
class PhotoList : public QListWidget {
 public:
  PhotoList() {
    setViewMode(QListView::IconMode);
    setIconSize(kIconSize);
    setGridSize(kIconSize + QSize(24, 36));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    // Must come after setMovement, since static movement switches dragging off in a QListView.
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
  }

 protected:
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    // The item's text is only the file name, so the URL is built from the stored path.
    for (const QListWidgetItem* item : items) urls << QUrl::fromLocalFile(item->data(kPathRole).toString());
    data->setUrls(urls);
    return data;
  }
  QStringList mimeTypes() const override { return {QStringLiteral("text/uri-list")}; }
};

}  // namespace

PhotoBrowser::PhotoBrowser(ThumbnailLoader& thumbnails, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      thumbnails_(thumbnails),
      folderLabel_(new QLabel),
      list_(new PhotoList) {
  setObjectName(QStringLiteral("photoBrowser"));
  setWindowTitle(QStringLiteral("フォルダの写真"));
  folderLabel_->setTextFormat(Qt::PlainText);
  folderLabel_->setWordWrap(true);
  auto* hint = new QLabel(QStringLiteral("写真を「各月の写真」の月へドラッグしてください。"));
  auto* rows = new QVBoxLayout(this);
  rows->addWidget(folderLabel_);
  rows->addWidget(list_, 1);
  rows->addWidget(hint);
  resize(600, 480);
  connect(&thumbnails_, &ThumbnailLoader::ready, this, &PhotoBrowser::showThumbnail);
}

void PhotoBrowser::showFolder(const QString& folder) {
  list_->clear();
  const QStringList photos = PhotosInFolder(folder);
  folderLabel_->setText(QStringLiteral("%1（%2 枚）").arg(QDir::toNativeSeparators(folder)).arg(photos.size()));
  for (const QString& photo : photos) {
    // Passing list_ inserts the item at once. Its path has to be set before showThumbnail runs,
    // which finds rows by that path.
    auto* item = new QListWidgetItem(QFileInfo(photo).fileName(), list_);
    item->setData(kPathRole, photo);
    item->setToolTip(PlainToolTip(photo));
    showThumbnail(photo);
  }
}

void PhotoBrowser::showThumbnail(const QString& path) {
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem* item = list_->item(row);
    // The loader is shared, so ready may name a photo that is not in this folder; it then matches
    // no row and nothing happens.
    if (item->data(kPathRole).toString() != path) continue;
    const QImage thumbnail = thumbnails_.thumbnail(path);
    // A null image leaves the item without an icon for now; a later ready signal for the path
    // comes back here.
    if (!thumbnail.isNull()) item->setIcon(QIcon(QPixmap::fromImage(thumbnail)));
  }
}

}  // namespace hiyomi
