#pragma once

#include <QObject>
#include <QPoint>

#include "layout/picture_crop.h"
#include "page/page_items.h"

namespace hiyomi {

class PagePreview;
class PresetDocument;

// Turns panning and zooming a fitted photo on the preview into edits of
// its crop: the month's own crop for the month picture of the month shown,
// the picture's crop for an extra picture. One drag is one step of the
// history.
class PhotoFraming : public QObject {
  Q_OBJECT

 public:
  PhotoFraming(PresetDocument& document, PagePreview& preview, QObject* parent = nullptr);

  void pan(const PageItem& item, QPoint delta, bool first);
  void zoom(const PageItem& item, double factor);
  void reset(const PageItem& item);

 private:
  // The crop field of the item's photo, in a layout.
  PictureCrop& cropOf(LayoutSettings& layout, const PageItem& item) const;
  struct Framing {
    PixelSize photo;
    PixelSize box;
    PictureFit fit;
    double photoPixelsPerPagePixel;
  };
  // How the item's photo is framed on the page; nothing without a photo.
  std::optional<Framing> framingOf(const PageItem& item) const;

  PresetDocument& document_;
  PagePreview& preview_;
  int gesture_ = 0;
  int nextGesture_ = -1000000;
};

}  // namespace hiyomi
