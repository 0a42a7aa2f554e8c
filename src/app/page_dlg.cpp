/*
 * Shows a month page in a frameless window that the left button drags. Painting and capture both
 * draw from page_, so a capture does not read the screen. A press starts a move by the window
 * manager or, failing that, one by hand; only the latter sets grab_, which the move handler needs
 * and the release clears.
 */
#include "app/page_dlg.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QWindow>

#include "page/render.h"

namespace hiyomi {

CPageDlg::CPageDlg(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("pageWindow"));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  setFixedSize(kPageWidth, kPageHeight);
  move(kLeft, kTop);
}

QImage CPageDlg::capture() const { return RenderMonthPage(page_); }

void CPageDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintMonthPage(painter, page_);
}

void CPageDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  // The window manager moves the window as if its caption had been
  // grabbed; where it cannot, the window follows the mouse by hand.
  QWindow* window = windowHandle();
  if (window != nullptr && window->startSystemMove()) {
    grab_.reset();
  } else {
    // A press at (110, 60) on a window at (10, 10) stores (100, 50); moving the mouse to (150, 80)
    // then puts the window at (50, 30).
    grab_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
  }
  event->accept();
}

void CPageDlg::mouseMoveEvent(QMouseEvent* event) {
  if (grab_ && (event->buttons() & Qt::LeftButton)) {
    move(event->globalPosition().toPoint() - *grab_);
    event->accept();
    return;
  }
  QWidget::mouseMoveEvent(event);
}

void CPageDlg::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) grab_.reset();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace hiyomi
