#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "layout/layout_settings.h"
#include "page/picture_cache.h"

class QLabel;

namespace hiyomi {

class PagePreview;

// The page as the layout describes it, with a line under it that names
// each picture that could not be read. Decoded pictures are kept from one
// composition to the next, so an unchanged picture is not decoded again.
class PreviewPane : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewPane(QWidget* parent = nullptr);

  PagePreview& page() { return *preview_; }
  // Lays out month (1..12) of year with the layout, or its cover for
  // kCoverPage, and shows it.
  void compose(const LayoutSettings& layout, int year, int month);
  // Problems met while composing, such as bad lines of the anniversary file.
  const std::vector<std::string>& notices() const;

 private:
  void showPictureProblems();

  PagePreview* preview_;
  QLabel* pictureProblems_;
  PictureCache pictureCache_;
};

}  // namespace hiyomi
