#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace hiyomi {

// One month of the photo strip: the month's photo as a thumbnail under the
// month's name. A photo is given to it by dropping a file (from the file
// manager or the folder's thumbnails) or through its menu; dragging it onto
// another month swaps the two months' photos.
class PhotoSlot : public QWidget {
  Q_OBJECT

 public:
  // The drag's type that carries a month of the strip (1..12).
  static constexpr const char* kMonthMimeType = "application/x-hiyomi-month";

  PhotoSlot(int month, QWidget* parent = nullptr);

  int month() const { return month_; }
  // What the slot shows: the photo's path (empty for none), its thumbnail
  // (null while it is being made), why it cannot be read (empty when it
  // can), and whether the month has a photo of its own or follows the
  // month-picture pattern.
  void showPhoto(const QString& path, const QImage& thumbnail, const QString& problem, bool ownPhoto);

  QSize sizeHint() const override;

 signals:
  void photoDropped(int month, const QString& path);
  void swapWanted(int month, int other);
  void chooseWanted(int month);
  void clearWanted(int month);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QRect pictureRect() const;

  int month_;
  QString path_;
  QImage thumbnail_;
  QString problem_;
  bool ownPhoto_ = false;
  bool dropTarget_ = false;
  QPoint pressedAt_;
};

}  // namespace hiyomi
