#pragma once

#include <QObject>
#include <QString>

#include <string>

#include "layout/layout_settings.h"

namespace hiyomi {

class PhotoBrowser;
class PhotoChooser;
class PhotoStrip;
class PresetDocument;

// Turns what the user does on the photo strip into edits of the document:
// a photo dropped on a month or chosen for it, two months swapped, a month
// cleared, and the twelve months filled from a folder. Each is one step of
// the history.
class MonthPhotos : public QObject {
  Q_OBJECT

 public:
  MonthPhotos(QWidget& window, PresetDocument& document, PhotoStrip& strip, PhotoChooser& chooser);

  // Month (1..12) draws the photo at path from now on.
  void setPhoto(int month, const QString& path);
  // The two months draw each other's photos.
  void swap(int month, int other);
  // The month draws the month-picture pattern again.
  void clear(int month);
  // The photos of folder, by the date they were taken or else by name, go
  // into January, February, ... as far as they reach. False when the
  // folder holds no photo.
  bool fillFromFolder(const QString& folder);

 private:
  void choose(int month);
  void askFolderToFill();
  void browseFolder();
  void givePhoto(LayoutSettings& layout, int month, const QString& path) const;
  // The path as the preset keeps it: relative to the calendar folder when
  // the photo lies in it.
  std::string storedPath(const QString& path) const;

  QWidget& window_;
  PresetDocument& document_;
  PhotoStrip& strip_;
  PhotoChooser& chooser_;
  PhotoBrowser* browser_ = nullptr;
  QString lastFolder_;
};

}  // namespace hiyomi
