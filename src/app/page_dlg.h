#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <optional>

#include "page/month_page.h"

namespace hiyomi {

// The page window: a frameless tool window of 455 x 465 pixels at (10, 10)
// that shows the month page last composed. The settings window owns it.
// A press of the left button anywhere on it drags it.
class CPageDlg : public QWidget {
  Q_OBJECT

 public:
  explicit CPageDlg(QWidget* owner);

  MonthPage& page() { return page_; }
  const MonthPage& page() const { return page_; }

  // The page as it is shown, as an image of the whole client area.
  QImage capture() const;

  static constexpr int kLeft = 10;
  static constexpr int kTop = 10;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  MonthPage page_;
  // Where the press grabbed the window, relative to its top-left corner,
  // while a drag moves the window by hand.
  std::optional<QPoint> grab_;
};

}  // namespace hiyomi
