#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace hiyomi {

// Lets the user pick a photo or a folder of photos, starting in start (a
// folder; empty for the calendar folder). The full path, or nothing when
// the user cancelled.
class PhotoChooser {
 public:
  virtual ~PhotoChooser() = default;
  virtual std::optional<QString> choosePhoto(QWidget* owner, const QString& start) = 0;
  virtual std::optional<QString> choosePhotoFolder(QWidget* owner, const QString& start) = 0;
};

// QFileDialog that lists the pictures the page reads (or every file, by
// choice) and shows the photo under the cursor beside the list.
class QtPhotoChooser : public PhotoChooser {
 public:
  std::optional<QString> choosePhoto(QWidget* owner, const QString& start) override;
  std::optional<QString> choosePhotoFolder(QWidget* owner, const QString& start) override;
};

}  // namespace hiyomi
