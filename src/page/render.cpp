#include "render.h"

#include <QFont>
#include <QPaintEngine>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "calendar_paint.h"
#include "cover_page.h"
#include "mini_month.h"
#include "page_fonts.h"
#include "photo_file.h"
#include "text_lines.h"

namespace hiyomi {
namespace {

// The page being drawn: the trimmed page, and how far past its edges
// pictures reach (page pixels; 0 without a bleed).
struct Canvas {
  QRect trim;
  double bleed = 0;

  explicit Canvas(const MonthPage& page) : trim(QPoint(0, 0), page.size()), bleed(page.format.bleedPixels()) {}

  QRectF reach() const { return QRectF(trim).adjusted(-bleed, -bleed, bleed, bleed); }

  // Whether a rectangle given by corner and size touches the page, reckoned
  // without int overflow.
  bool touches(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) const {
    return width > 0 && height > 0 && x < trim.width() && y < trim.height() && x + width > 0 && y + height > 0;
  }
};

// Draws `from` of the image into `target` and, where target reaches an
// edge of the page, carries the picture's outermost pixels on across the
// bleed: the page's own part stays as without a bleed.
void DrawImagePart(QPainter& painter, const Canvas& canvas, const QRectF& target, const QImage& image,
                   const QRectF& from) {
  painter.drawImage(target, image, from);
  if (canvas.bleed <= 0 || target.isEmpty() || from.isEmpty()) return;
  const QRectF reach = canvas.reach();
  const QRectF trim(canvas.trim);
  // Each side: where target begins and ends along it, grown to the reach's
  // edge where it touches the page's; and the image's part along it.
  struct Span {
    double begin, end, fromBegin, fromEnd;
  };
  const auto spans = [](double begin, double end, double trimBegin, double trimEnd, double reachBegin,
                        double reachEnd, double fromBegin, double fromEnd) {
    std::vector<Span> parts{{begin, end, fromBegin, fromEnd}};
    const double pixel = std::min(1.0, fromEnd - fromBegin);
    if (begin <= trimBegin && begin > reachBegin) parts.push_back({reachBegin, begin, fromBegin, fromBegin + pixel});
    if (end >= trimEnd && end < reachEnd) parts.push_back({end, reachEnd, fromEnd - pixel, fromEnd});
    return parts;
  };
  const std::vector<Span> across = spans(target.left(), target.right(), trim.left(), trim.right(), reach.left(),
                                         reach.right(), from.left(), from.right());
  const std::vector<Span> down = spans(target.top(), target.bottom(), trim.top(), trim.bottom(), reach.top(),
                                       reach.bottom(), from.top(), from.bottom());
  for (std::size_t i = 0; i < across.size(); ++i) {
    for (std::size_t j = 0; j < down.size(); ++j) {
      if (i == 0 && j == 0) continue;
      const Span& x = across[i];
      const Span& y = down[j];
      painter.drawImage(QRectF(x.begin, y.begin, x.end - x.begin, y.end - y.begin), image,
                        QRectF(x.fromBegin, y.fromBegin, x.fromEnd - x.fromBegin, y.fromEnd - y.fromBegin));
    }
  }
}

// A picture at its own size with its top-left corner at (x, y). A slot that
// holds only part of its picture draws that part where it lies.
void DrawPicture(QPainter& painter, const Canvas& canvas, int x, int y, const PictureSlot& slot) {
  const QSize own = slot.ownSize();
  if (!canvas.touches(x, y, own.width(), own.height())) return;
  const QPoint corner(x + slot.offset.x(), y + slot.offset.y());
  if (canvas.bleed <= 0) {
    painter.drawImage(corner, slot.picture);
    return;
  }
  DrawImagePart(painter, canvas, QRectF(corner, slot.picture.size()), slot.picture, QRectF(slot.picture.rect()));
}

// A one-pixel black line on the outermost pixels of the rectangle.
void DrawFrameLine(QPainter& painter, const QRect& outer) {
  painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), 1), Qt::black);
  painter.fillRect(QRect(outer.left(), outer.bottom(), outer.width(), 1), Qt::black);
  painter.fillRect(QRect(outer.left(), outer.top(), 1, outer.height()), Qt::black);
  painter.fillRect(QRect(outer.right(), outer.top(), 1, outer.height()), Qt::black);
}

// A framed picture: a one-pixel black line on the outermost pixels of its
// own-size rectangle, and the picture from one pixel right and down, seen
// through the inside of the line.
void DrawFramedPicture(QPainter& painter, const Canvas& canvas, int x, int y, const PictureSlot& slot) {
  const QSize own = slot.ownSize();
  if (!canvas.touches(x, y, own.width(), own.height())) return;
  const QRect outer(x, y, own.width(), own.height());
  DrawFrameLine(painter, outer);
  const QRect inside = outer.adjusted(1, 1, -1, -1);
  if (inside.isEmpty()) return;
  painter.save();
  painter.setClipRect(inside, Qt::IntersectClip);
  painter.drawImage(QPoint(x + 1 + slot.offset.x(), y + 1 + slot.offset.y()), slot.picture);
  painter.restore();
}

// A framed cell without a picture keeps its frame at the cell's size.
void DrawEmptyFrame(QPainter& painter, const Canvas& canvas, const DayCell& cell) {
  if (!canvas.touches(cell.x, cell.y, cell.width, cell.height)) return;
  DrawFrameLine(painter, BoundedRect(cell.x, cell.y, cell.width, cell.height));
}

bool HeldScaled(const PictureSlot& slot) { return slot.picture.size() != slot.held().size(); }

// The device pixels `drawn` covers when the painter draws pixels of an
// image at a scale, without turning; nothing on other devices (a PDF keeps
// the picture's pixels whole whatever the scale) and without scaling.
std::optional<QRect> ImageDeviceRect(const QPainter& painter, const QRect& drawn) {
  const QTransform& transform = painter.worldTransform();
  const bool scaledOnly = transform.type() == QTransform::TxScale && transform.m11() == transform.m22() &&
                          transform.dx() == 0.0 && transform.dy() == 0.0;
  if (painter.paintEngine()->type() != QPaintEngine::Raster || !scaledOnly) return std::nullopt;
  return DeviceRect(drawn, transform.m11());
}

// A picture held for exactly the device pixels it covers (as a print
// decode makes it) is set into them as it is, not resampled a second time.
bool DrawIntoDevicePixels(QPainter& painter, const QRect& drawn, const QRect& source, const PictureSlot& slot) {
  if (slot.held() != source) return false;
  const std::optional<QRect> device = ImageDeviceRect(painter, drawn);
  if (!device || device->size() != slot.picture.size()) return false;
  painter.save();
  painter.resetTransform();
  painter.drawImage(device->topLeft(), slot.picture);
  painter.restore();
  return true;
}

// The part `source` of a picture drawn into `drawn`, from what the slot
// holds of it, scaled as the two rectangles say.
void DrawFittedPicture(QPainter& painter, const Canvas& canvas, const QRect& drawn, const QRect& source,
                       const PictureSlot& slot) {
  if (!canvas.touches(drawn.x(), drawn.y(), drawn.width(), drawn.height()) || source.isEmpty()) return;
  if (DrawIntoDevicePixels(painter, drawn, source, slot)) return;
  const QRect held = slot.held();
  const QRect shown = source & held;
  if (shown.isEmpty()) return;
  const double toPageX = static_cast<double>(drawn.width()) / source.width();
  const double toPageY = static_cast<double>(drawn.height()) / source.height();
  const QRectF target(drawn.x() + (shown.x() - source.x()) * toPageX, drawn.y() + (shown.y() - source.y()) * toPageY,
                      shown.width() * toPageX, shown.height() * toPageY);
  const double toHeldX = static_cast<double>(slot.picture.width()) / held.width();
  const double toHeldY = static_cast<double>(slot.picture.height()) / held.height();
  const QRectF from((shown.x() - held.x()) * toHeldX, (shown.y() - held.y()) * toHeldY, shown.width() * toHeldX,
                    shown.height() * toHeldY);
  DrawImagePart(painter, canvas, target, slot.picture, from);
}

// A PDF takes drawn graphics without loss and photos as JPEG; other
// devices draw every picture as it is.
void ChoosePictureCompression(QPainter& painter, const PictureSlot& slot) {
  if (painter.paintEngine()->type() != QPaintEngine::Pdf) return;
  painter.setRenderHint(QPainter::LosslessImageRendering, !IsPhotoFile(slot.path));
}

// The month picture or an extra picture in its box.
void DrawBoxPicture(QPainter& painter, const Canvas& canvas, const PictureBox& box, const PictureSlot& slot) {
  ChoosePictureCompression(painter, slot);
  if (box.fit == PictureFit::OwnSize && !HeldScaled(slot)) {
    DrawPicture(painter, canvas, box.x, box.y, slot);
  } else {
    DrawFittedPicture(painter, canvas, box.drawn, box.source, slot);
  }
}

// A background picture stretched to its cell, inside the cell's frame when
// it has one.
void DrawStretchedBackground(QPainter& painter, const Canvas& canvas, const DayCell& cell, const PictureSlot& slot) {
  if (!canvas.touches(cell.x, cell.y, cell.width, cell.height)) return;
  if (cell.framed) DrawFrameLine(painter, BoundedRect(cell.x, cell.y, cell.width, cell.height));
  DrawFittedPicture(painter, canvas, cell.pictureDrawn, cell.pictureSource, slot);
}

void DrawBackgrounds(QPainter& painter, const Canvas& canvas, const MonthPage& page) {
  for (const DayCell& cell : page.cells) {
    if (!cell.backgroundVisible || cell.kind == CellKind::Hidden) continue;
    const PictureSlot& slot = page.pictureSlots[BackgroundSlotFor(cell.index, cell.kind, page.weekStart)];
    if (!slot.loaded()) {
      if (cell.framed) DrawEmptyFrame(painter, canvas, cell);
      continue;
    }
    ChoosePictureCompression(painter, slot);
    if (page.backgroundFit != PictureFit::OwnSize || HeldScaled(slot)) {
      DrawStretchedBackground(painter, canvas, cell, slot);
    } else if (cell.framed) {
      DrawFramedPicture(painter, canvas, cell.x, cell.y, slot);
    } else {
      DrawPicture(painter, canvas, cell.x, cell.y, slot);
    }
  }
}

// Text over what lies beneath, inside a rectangle and clipped to it: lines
// break at line feeds and at word boundaries within the width, and begin at
// the top.
void DrawText(QPainter& painter, const QRect& rect, Qt::Alignment alignment, const std::string& text) {
  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.drawText(rect, static_cast<int>(alignment | Qt::AlignTop) | Qt::TextWordWrap,
                   QString::fromStdString(text));
  painter.restore();
}

Qt::Alignment HorizontalAlignment(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left:
      return Qt::AlignLeft;
    case TextAlignment::Right:
      return Qt::AlignRight;
    case TextAlignment::Center:
      break;
  }
  return Qt::AlignHCenter;
}

void DrawDayTexts(QPainter& painter, const Canvas& canvas, const MonthPage& page) {
  QFont font = CellHeightFont(page.fontFace, page.fontHeight);
  // A PDF names a glyph by the character the font maps to it, which a
  // shaped alternate (a digit beside Latin letters) does not have.
  if (painter.paintEngine()->type() == QPaintEngine::Pdf) font.setStyleStrategy(QFont::PreferNoShaping);
  painter.setFont(font);
  const int lineHeight = CellLineHeight(page.fontFace, page.fontHeight);
  const std::optional<qreal> baseline = CellBaseline(page.fontFace, page.fontHeight);
  for (const DayCell& cell : page.cells) {
    if (!cell.textVisible || (cell.text.empty() && cell.notes.empty())) continue;
    if (!canvas.touches(cell.x, cell.y, cell.width, cell.height)) continue;
    const QRect rect = BoundedRect(cell.x, cell.y, cell.width, cell.height);
    const Qt::Alignment alignment = HorizontalAlignment(cell.alignment);
    const int textHeight = DrawTextLines(painter, rect, alignment, cell.text, lineHeight, baseline);
    DrawDayNotes(painter, cell, rect, alignment, page.fontFace, textHeight);
  }
}

}  // namespace

void PaintMonthPage(QPainter& painter, const MonthPage& page) {
  const Canvas canvas(page);
  painter.save();
  const Qt::ClipOperation clip = painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
  if (canvas.bleed > 0) {
    painter.setClipRect(canvas.reach(), clip);
    painter.fillRect(canvas.reach(), Qt::white);
  } else {
    painter.setClipRect(canvas.trim, clip);
    painter.fillRect(canvas.trim, Qt::white);
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);

  for (int k = 0; k < 5; ++k) {
    const PictureBox& box = page.extraBoxes[k];
    const PictureSlot& slot = page.pictureSlots[ExtraSlot1 + k];
    if (box.visible && slot.loaded()) DrawBoxPicture(painter, canvas, box, slot);
  }
  if (page.monthBox.visible && page.pictureSlots[MonthSlot].loaded()) {
    DrawBoxPicture(painter, canvas, page.monthBox, page.pictureSlots[MonthSlot]);
  }
  DrawBackgrounds(painter, canvas, page);

  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);
  if (page.labelVisible) {
    painter.setFont(HeadingFont(page));
    DrawText(painter, HeadingRect(page), Qt::AlignLeft, page.labelText);
  }
  DrawDayTexts(painter, canvas, page);
  PaintMiniMonths(painter, page);
  PaintCoverTitle(painter, page);
  painter.restore();
}

QSize PageSizeAt(QSize page, int dpi) {
  const double scale = static_cast<double>(dpi) / kPageDpi;
  return QSize(static_cast<int>(std::lround(page.width() * scale)), static_cast<int>(std::lround(page.height() * scale)));
}

QImage RenderMonthPage(const MonthPage& page, int dpi) {
  QImage image(PageSizeAt(page.size(), dpi), QImage::Format_RGB32);
  const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  QPainter painter(&image);
  if (dpi != kPageDpi) {
    const double scale = static_cast<double>(dpi) / kPageDpi;
    painter.scale(scale, scale);
  }
  PaintMonthPage(painter, page);
  return image;
}

}  // namespace hiyomi
