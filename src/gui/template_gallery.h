#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QThreadPool>

#include <optional>
#include <string>
#include <vector>

class QListWidget;

namespace hiyomi {

// "新規作成": the sample presets of a folder as thumbnails of their pages, the
// coming month of each drawn small on threads of their own. The user picks
// one and confirms.
class TemplateGallery : public QDialog {
  Q_OBJECT

 public:
  explicit TemplateGallery(const QString& sampleFolder, QWidget* parent = nullptr);
  ~TemplateGallery() override;

  QListWidget& list() { return *list_; }
  // The preset file (its name in the sample's preset folder) of the chosen
  // entry; nothing without one.
  std::optional<std::string> chosenPreset() const;

 signals:
  void thumbnailMade(int row);

 private:
  void showThumbnail(int row, const QImage& image);

  QListWidget* list_;
  std::vector<std::string> presets_;
  QThreadPool pool_;
};

// Lets the user choose a sample preset; tests hand in their own.
class TemplateChooser {
 public:
  virtual ~TemplateChooser() = default;
  // The chosen preset of sampleFolder's preset folder; nothing when the
  // user cancelled.
  virtual std::optional<std::string> chooseTemplate(QWidget* owner, const QString& sampleFolder) = 0;
};

class QtTemplateChooser : public TemplateChooser {
 public:
  std::optional<std::string> chooseTemplate(QWidget* owner, const QString& sampleFolder) override;
};

}  // namespace hiyomi
