/*
 * Turns a pan, zoom or reset signal of the preview into one edit of the document's layout. Pan and
 * zoom first ask framingOf for the geometry and stop when there is none. Each handler changes a
 * copy of the layout through the reference cropOf returns, then hands the copy to the document.
 */
#include "gui/photo_framing.h"

#include <cmath>

#include "document/preset_document.h"
#include "gui/page_preview.h"

namespace hiyomi {

PhotoFraming::PhotoFraming(PresetDocument& document, PagePreview& preview, QObject* parent)
    : QObject(parent), document_(document), preview_(preview) {
  connect(&preview_, &PagePreview::photoPanned, this, &PhotoFraming::pan);
  connect(&preview_, &PagePreview::photoZoomed, this, &PhotoFraming::zoom);
  connect(&preview_, &PagePreview::photoReset, this, &PhotoFraming::reset);
}

// Dragging the photo one way shows the part of it that lies the other way.
void PhotoFraming::pan(const PageItem& item, QPoint delta, bool first) {
  const std::optional<Framing> framing = framingOf(item);
  if (!framing) return;
  // The first move of a drag takes a fresh number and later moves reuse it, so the edits of one
  // drag share a key: -1000000 for the first drag, -1000001 for the next.
  if (first) gesture_ = nextGesture_--;
  LayoutSettings next = document_.layout();
  PictureCrop& crop = cropOf(next, item);
  // The minus sign turns the drag round. At 5 photo pixels a page pixel, a drag of 10 to the right
  // gives dx = -50.
  const int dx = static_cast<int>(std::lround(-delta.x() * framing->photoPixelsPerPagePixel));
  const int dy = static_cast<int>(std::lround(-delta.y() * framing->photoPixelsPerPagePixel));
  crop = PanCrop(crop, framing->photo, framing->box, framing->fit, dx, dy);
  document_.edit(next, gesture_);
}

void PhotoFraming::zoom(const PageItem& item, double factor) {
  const std::optional<Framing> framing = framingOf(item);
  if (!framing) return;
  LayoutSettings next = document_.layout();
  PictureCrop& crop = cropOf(next, item);
  crop = ZoomCrop(crop, framing->photo, framing->box, framing->fit, factor);
  document_.edit(next);
}

void PhotoFraming::reset(const PageItem& item) {
  LayoutSettings next = document_.layout();
  cropOf(next, item) = PictureCrop{};
  document_.edit(next);
}

PictureCrop& PhotoFraming::cropOf(LayoutSettings& layout, const PageItem& item) const {
  if (item.kind == PageItem::ExtraPicture) return layout.add.crop[item.extra];
  return layout.month.cropByMonth[preview_.page().month - 1];
}

std::optional<PhotoFraming::Framing> PhotoFraming::framingOf(const PageItem& item) const {
  const MonthPage& page = preview_.page();
  // Keeps cropOf's month - 1 within the twelve entries when pan or zoom goes on to call it.
  if (item.kind == PageItem::DayGrid || page.month < 1 || page.month > 12) return std::nullopt;
  const bool month = item.kind == PageItem::MonthPicture;
  const PictureBox& box = month ? page.monthBox : page.extraBoxes[item.extra];
  const PictureSlot& slot = page.pictureSlots[month ? MonthSlot : ExtraSlot1 + item.extra];
  // An empty drawn area would also make the scale below divide by zero.
  if (!slot.loaded() || box.drawn.isEmpty() || box.source.isEmpty()) return std::nullopt;
  const QSize own = slot.ownSize();
  return Framing{{own.width(), own.height()},
                 {box.width, box.height},
                 box.fit,
                 static_cast<double>(box.source.width()) / box.drawn.width()};
}

}  // namespace hiyomi
