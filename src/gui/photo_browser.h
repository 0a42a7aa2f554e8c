#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;

namespace hiyomi {

class ThumbnailLoader;

// A window of its own beside the settings window that shows the photos of
// a folder as thumbnails; a photo is dragged from it onto a month of the
// photo strip.
class PhotoBrowser : public QDialog {
  Q_OBJECT

 public:
  PhotoBrowser(ThumbnailLoader& thumbnails, QWidget* parent = nullptr);

  // Lists the photos of folder, their thumbnails following as they are made.
  void showFolder(const QString& folder);
  QListWidget& list() { return *list_; }

 private:
  void showThumbnail(const QString& path);

  ThumbnailLoader& thumbnails_;
  QLabel* folderLabel_;
  QListWidget* list_;
};

}  // namespace hiyomi
