#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <array>

#include "layout/layout_settings.h"

class QPushButton;

namespace hiyomi {

class PhotoSlot;
class ThumbnailLoader;

// The twelve months' photos beside the preview, as thumbnails, with the
// commands that fill them from a folder under them.
class PhotoStrip : public QWidget {
  Q_OBJECT

 public:
  explicit PhotoStrip(QWidget* parent = nullptr);

  // Shows the photo each month of the layout draws.
  void showLayout(const LayoutSettings& layout);
  PhotoSlot& slot(int month) { return *slots_[month - 1]; }
  ThumbnailLoader& thumbnails() { return *thumbnails_; }
  // The months from January, then the two folder buttons.
  QList<QWidget*> tabStops() const;

 signals:
  void photoDropped(int month, const QString& path);
  void swapWanted(int month, int other);
  void chooseWanted(int month);
  void clearWanted(int month);
  void fillFromFolderWanted();
  void browseFolderWanted();

 private:
  void showMonth(int month);

  std::array<PhotoSlot*, 12> slots_{};
  std::array<QString, 12> paths_;
  std::array<bool, 12> own_{};
  ThumbnailLoader* thumbnails_;
  QPushButton* fill_ = nullptr;
  QPushButton* browse_ = nullptr;
};

}  // namespace hiyomi
