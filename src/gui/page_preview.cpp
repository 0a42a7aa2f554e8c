#include "gui/page_preview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "page/render.h"

namespace hiyomi {
namespace {

// Room around the page, in pane pixels, for its shadow and the pick frame.
constexpr int kMargin = 8;
constexpr QColor kPaneColour(0x80, 0x80, 0x80);
constexpr QColor kShadowColour(0x50, 0x50, 0x50);
constexpr QColor kPickColour(0x00, 0x78, 0xd7);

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
  setMinimumSize(kPageWidth / 2, kPageHeight / 2);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAccessibleName(QStringLiteral("ページのプレビュー"));
}

QImage PagePreview::capture() const { return RenderMonthPage(page_); }

QSize PagePreview::sizeHint() const { return QSize(kPageWidth + 2 * kMargin, kPageHeight + 2 * kMargin); }

double PagePreview::scale() const {
  const double across = static_cast<double>(width() - 2 * kMargin) / kPageWidth;
  const double down = static_cast<double>(height() - 2 * kMargin) / kPageHeight;
  return std::max(0.05, std::min(across, down));
}

QRectF PagePreview::pageRect() const {
  const double s = scale();
  const QSizeF size(kPageWidth * s, kPageHeight * s);
  return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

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
  painter.save();
  painter.setClipRect(page);
  painter.translate(page.topLeft());
  painter.scale(scale(), scale());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  PaintMonthPage(painter, page_);
  paintPick(painter);
  painter.restore();
}

void PagePreview::paintPick(QPainter& painter) const {
  if (!picked_) return;
  const QRect item = PageItemRect(page_, *picked_);
  if (item.isEmpty()) return;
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
  dragFrom_ = picked_ ? std::optional<QPoint>(at) : std::nullopt;
  dragMoved_ = false;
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
  if (!delta.isNull()) {
    emit itemMoved(*picked_, delta, !dragMoved_);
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
  const std::optional<QPoint> step = ArrowStep(*event);
  if (!picked_ || !step) {
    if (event->key() == Qt::Key_Escape && picked_) {
      clearPick();
      event->accept();
      return;
    }
    QWidget::keyPressEvent(event);
    return;
  }
  emit itemMoved(*picked_, *step, !keyGesture_);
  keyGesture_ = true;
  event->accept();
}

void PagePreview::focusOutEvent(QFocusEvent* event) {
  keyGesture_ = false;
  update();
  QWidget::focusOutEvent(event);
}

}  // namespace hiyomi
