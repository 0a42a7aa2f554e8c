#pragma once

#include <QObject>

#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace hiyomi {

// The settings window's list of named page sizes (control::kPageSize)
// beside the width and height edits: choosing a size writes it into the
// edits, as if the user had typed it, and the list names the size the
// edits hold, or "その他" for any other.
class PageSizeChoice : public QObject {
  Q_OBJECT

 public:
  // window: where the list and the edits are found by their object names.
  explicit PageSizeChoice(QWidget& window);

 private:
  void choose(int index);
  void follow();

  QComboBox* list_;
  QLineEdit* width_;
  QLineEdit* height_;
};

// The entry of the list that names a page of this size in page pixels;
// the last entry, "その他", for a size without a name.
int NamedPageSizeIndex(int width, int height);

}  // namespace hiyomi
