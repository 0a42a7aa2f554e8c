/*
 * Paints the month page scaled and centred in the pane, and translates mouse, wheel and key input
 * back into page pixels. A press picks an item and decides whether the drag that follows moves the
 * item or pans its photo; the moves then go out as signals holding the step since the last one.
 * The handlers leave the page itself alone, so a change shows only once the receiver has updated
 * it and the pane is repainted. The pick outlives the drag, which lets the arrow and zoom keys act
 * on the same item afterwards.
 */
#include "gui/page_preview.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "layout/page_format.h"
#include "page/render.h"

namespace hiyomi {
namespace {

// The mark of a box whose photo cannot be read, and its least size when
// the box itself has none.
constexpr QColor kMissingColour(0xc0, 0x00, 0x00);
constexpr QSize kMissingMarkSize(160, 60);

// How much of the photo a step of the wheel or of +/- shows more or less.
constexpr double kZoomStep = 1.1;

// Room around the page, in pane pixels, for its shadow and the pick frame.
constexpr int kMargin = 8;
constexpr QColor kPaneColour(0x80, 0x80, 0x80);
constexpr QColor kShadowColour(0x50, 0x50, 0x50);
constexpr QColor kPickColour(0x00, 0x78, 0xd7);

// Floors instead of truncating: -0.4 becomes -1, where a cast alone would give 0 and count a point
// just outside the page as its first pixel.
QPoint Rounded(QPointF point) {
  return QPoint(static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
}

// The page pixels an arrow key moves by: one, or ten with Shift.
std::optional<QPoint> ArrowStep(const QKeyEvent& event) {
  const int step = (event.modifiers() & Qt::ShiftModifier) ? 10 : 1;
  switch (event.key()) {
    case Qt::Key_Left: return QPoint(-step, 0);
    case Qt::Key_Right: return QPoint(step, 0);
    case Qt::Key_Up: return QPoint(0, -step);
    case Qt::Key_Down: return QPoint(0, step);
    default: return std::nullopt;
  }
}

}  // namespace

PagePreview::PagePreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pagePreview"));
  setFocusPolicy(Qt::ClickFocus);
  setMinimumSize(kClassicPageWidth / 2 + 2 * kMargin, kClassicPageHeight / 2 + 2 * kMargin);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAccessibleName(QStringLiteral("ページのプレビュー"));
}

QImage PagePreview::capture() const { return RenderMonthPage(page_); }

// The pane asks for the room of the classic page whatever the page's size:
// a larger page is shown smaller rather than making the window grow.
QSize PagePreview::sizeHint() const {
  return QSize(kClassicPageWidth + 2 * kMargin, kClassicPageHeight + 2 * kMargin);
}

// The smaller ratio lets the whole page fit. An 800 x 1000 page in a 416 x 1016 pane has ratios
// 0.5 and 1, so it is drawn at 0.5. The lower bound keeps the scale positive when the pane is
// smaller than its margins, as pagePoint divides by it.
double PagePreview::scale() const {
  const double across = static_cast<double>(width() - 2 * kMargin) / page_.format.width;
  const double down = static_cast<double>(height() - 2 * kMargin) / page_.format.height;
  return std::max(0.05, std::min(across, down));
}

QRectF PagePreview::pageRect() const {
  const double s = scale();
  const QSizeF size(page_.format.width * s, page_.format.height * s);
  return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

// The inverse of the translate and scale in paintEvent; the two must change together, or clicks
// miss what is drawn. Points left of or above the page come out negative.
QPointF PagePreview::pagePoint(QPointF panePoint) const {
  const QRectF page = pageRect();
  return (panePoint - page.topLeft()) / scale();
}

void PagePreview::clearPick() {
  picked_.reset();
  dragFrom_.reset();
  update();
}

void PagePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kPaneColour);
  const QRectF page = pageRect();
  painter.fillRect(page.translated(3, 3), kShadowColour);
  // From here to restore() the painter works in page pixels, so the page, the marks and the pick
  // frame can all use the boxes' own coordinates. The clip cuts off what reaches past the page.
  painter.save();
  painter.setClipRect(page);
  painter.translate(page.topLeft());
  painter.scale(scale(), scale());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  PaintMonthPage(painter, page_);
  paintMissing(painter);
  paintPick(painter);
  painter.restore();
}

// A box whose photo cannot be read is marked plainly, so that a missing
// photo is never mistaken for a layout without one.
void PagePreview::paintMissing(QPainter& painter) const {
  const auto mark = [&painter](const PictureBox& box) {
    if (!box.missing || !box.visible) return;
    // Each side is raised to its minimum separately: a 0 x 0 box is marked as 160 x 60, a 300 x 40
    // box as 300 x 60.
    const QRect area(box.x, box.y, std::max(box.width, kMissingMarkSize.width()),
                     std::max(box.height, kMissingMarkSize.height()));
    painter.fillRect(area, QBrush(kMissingColour, Qt::BDiagPattern));
    QPen pen(kMissingColour, 2);
    // A cosmetic pen ignores the painter's scale, so the outline stays two pixels wide however
    // small the page is shown.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(area).adjusted(1, 1, -1, -1));
    QFont font = painter.font();
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("写真が読めません"));
  };
  mark(page_.monthBox);
  for (const PictureBox& box : page_.extraBoxes) mark(box);
}

void PagePreview::paintPick(QPainter& painter) const {
  if (!picked_) return;
  const QRect item = PageItemRect(page_, *picked_);
  if (item.isEmpty()) return;
  // Solid while the pane has the focus and the arrow keys reach it, dashed otherwise.
  QPen pen(kPickColour, 2, hasFocus() ? Qt::SolidLine : Qt::DashLine);
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(item).adjusted(0.5, 0.5, -0.5, -0.5));
}

void PagePreview::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  const QPoint at = Rounded(pagePoint(event->position()));
  picked_ = PageItemAt(page_, at);
  // A press on empty page area drops the pick and leaves no drag to follow.
  dragFrom_ = picked_ ? std::optional<QPoint>(at) : std::nullopt;
  dragMoved_ = false;
  const std::optional<PageItem> photo = fittedPhotoAt(at);
  // Panning needs the press to land on the visible photo of the picked item, not merely in its
  // frame. The choice is made once here, so pressing or releasing Shift during the drag changes
  // nothing.
  panning_ = photo && picked_ == photo && !(event->modifiers() & Qt::ShiftModifier);
  keyGesture_ = false;
  update();
  event->accept();
}

void PagePreview::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFrom_ || !picked_ || !(event->buttons() & Qt::LeftButton)) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  const QPoint at = Rounded(pagePoint(event->position()));
  const QPoint delta = at - *dragFrom_;
  // dragFrom_ advances only when a whole page pixel has been crossed, so slow movement adds up
  // instead of being lost. At scale 2, two moves of one pane pixel give one step of one page
  // pixel.
  if (!delta.isNull()) {
    if (panning_) {
      emit photoPanned(*picked_, delta, !dragMoved_);
    } else {
      emit itemMoved(*picked_, delta, !dragMoved_);
    }
    dragMoved_ = true;
    dragFrom_ = at;
  }
  event->accept();
}

void PagePreview::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragFrom_.reset();
  QWidget::mouseReleaseEvent(event);
}

void PagePreview::keyPressEvent(QKeyEvent* event) {
  // "=" counts as plus because the two share a key on common layouts, which spares the user Shift.
  const bool zoomKey = event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus || event->key() == Qt::Key_Equal;
  if (zoomKey && picked_ && picked_->kind != PageItem::DayGrid) {
    emit photoZoomed(*picked_, event->key() == Qt::Key_Minus ? kZoomStep : 1 / kZoomStep);
    event->accept();
    return;
  }
  const std::optional<QPoint> step = ArrowStep(*event);
  if (!picked_ || !step) {
    if (event->key() == Qt::Key_Escape && picked_) {
      clearPick();
      event->accept();
      return;
    }
    // Keys without a use here, Escape with nothing picked among them, go to the base class, which
    // lets the parent widget have them.
    QWidget::keyPressEvent(event);
    return;
  }
  // The first arrow press reports a new gesture and later ones continue it, until a mouse press or
  // the loss of focus resets keyGesture_.
  emit itemMoved(*picked_, *step, !keyGesture_);
  keyGesture_ = true;
  event->accept();
}

void PagePreview::wheelEvent(QWheelEvent* event) {
  const std::optional<PageItem> photo = fittedPhotoAt(Rounded(pagePoint(event->position())));
  // Qt reports 120 for one notch of an ordinary wheel. 240 gives two notches and a factor of about
  // 0.83, -120 gives 1.1; a delta under 120 rounds to zero and is passed on.
  const int notches = event->angleDelta().y() / 120;
  if (!photo || notches == 0) {
    QWidget::wheelEvent(event);
    return;
  }
  emit photoZoomed(*photo, std::pow(kZoomStep, -notches));
  event->accept();
}

void PagePreview::contextMenuEvent(QContextMenuEvent* event) {
  const std::optional<PageItem> photo = fittedPhotoAt(Rounded(pagePoint(event->pos())));
  if (!photo) {
    QWidget::contextMenuEvent(event);
    return;
  }
  // exec() returns only after the menu closes, so the menu may live on the stack. The actions hold
  // a copy of the item under the pointer, which need not be the picked one.
  QMenu menu(this);
  connect(menu.addAction(QStringLiteral("写真を大きく（+）")), &QAction::triggered, this,
          [this, photo] { emit photoZoomed(*photo, 1 / kZoomStep); });
  connect(menu.addAction(QStringLiteral("写真を小さく（-）")), &QAction::triggered, this,
          [this, photo] { emit photoZoomed(*photo, kZoomStep); });
  connect(menu.addAction(QStringLiteral("写真を枠の中央に戻す")), &QAction::triggered, this,
          [this, photo] { emit photoReset(*photo); });
  menu.exec(event->globalPos());
  event->accept();
}

std::optional<PageItem> PagePreview::fittedPhotoAt(QPoint point) const {
  const std::optional<PageItem> item = PageItemAt(page_, point);
  if (!item || item->kind == PageItem::DayGrid) return std::nullopt;
  const PictureBox& box = item->kind == PageItem::MonthPicture ? page_.monthBox : page_.extraBoxes[item->extra];
  // A photo at its own size has no framing to change, and drawn limits the hit to where the photo
  // really appears, leaving out empty parts of the frame.
  if (box.fit == PictureFit::OwnSize || box.drawn.isEmpty() || !box.drawn.contains(point)) return std::nullopt;
  return item;
}

void PagePreview::focusOutEvent(QFocusEvent* event) {
  // Ends the run of arrow keys, so the first one after the focus returns starts a new gesture; the
  // repaint turns the pick frame dashed.
  keyGesture_ = false;
  update();
  QWidget::focusOutEvent(event);
}

}  // namespace hiyomi
