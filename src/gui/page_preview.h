#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <optional>

#include "page/month_page.h"
#include "page/page_items.h"

namespace hiyomi {

// The preview pane of the settings window: shows the month page last
// composed, scaled to the pane, through the page renderer. The month
// picture, the extra pictures and the day grid can be picked with the
// mouse and dragged, or moved with the arrow keys while picked. Inside a
// photo fitted to its frame, a drag pans the photo in the frame instead
// (Shift+drag moves the frame), the wheel or +/- zooms it, and the menu
// centres it again. The pane only reports what the user does; the window
// changes the layout.
class PagePreview : public QWidget {
  Q_OBJECT

 public:
  explicit PagePreview(QWidget* parent = nullptr);

  MonthPage& page() { return page_; }
  const MonthPage& page() const { return page_; }

  // The page as the print run saves it: the page's size in pixels, unscaled.
  QImage capture() const;

  // Where the page stands in the pane, in the pane's coordinates.
  QRectF pageRect() const;
  QPointF pagePoint(QPointF panePoint) const;

  const std::optional<PageItem>& pickedItem() const { return picked_; }
  void clearPick();

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

 signals:
  // The picked item is to move by delta page pixels. A new gesture (a
  // press, or an arrow key after anything else) starts with first set.
  void itemMoved(const PageItem& item, QPoint delta, bool first);
  // The photo of the picture item is to move by delta page pixels in its
  // frame, a new gesture with first set.
  void photoPanned(const PageItem& item, QPoint delta, bool first);
  // The photo is to show larger (factor below 1: less of it) or smaller.
  void photoZoomed(const PageItem& item, double factor);
  // The photo is to be framed around its centre again.
  void photoReset(const PageItem& item);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  double scale() const;
  // The fitted photo item under a page point, whose frame shows only part
  // of the photo or could.
  std::optional<PageItem> fittedPhotoAt(QPoint point) const;
  void paintPick(QPainter& painter) const;
  void paintMissing(QPainter& painter) const;

  MonthPage page_;
  std::optional<PageItem> picked_;
  // While a drag runs: the page point the item was last moved to.
  std::optional<QPoint> dragFrom_;
  bool dragMoved_ = false;
  bool panning_ = false;
  bool keyGesture_ = false;
};

}  // namespace hiyomi
