#include "picture_window.h"

#include <QPoint>

#include <algorithm>
#include <vector>


namespace hiyomi {
namespace {

std::int64_t Area(const QRect& rect) { return std::int64_t{rect.width()} * rect.height(); }

}  // namespace

QRect MovingWindow(QSize picture, const QRect& drawn, std::int64_t budget) {
  const QRect whole(QPoint(0, 0), picture);
  if (Area(whole) <= budget) return whole;
  const auto grown = [&](int margin) { return drawn.adjusted(-margin, -margin, margin, margin) & whole; };
  // The area grows with the margin, and the widest margin gives the whole
  // picture, which is over the budget.
  int fits = 0;
  int over = std::max(picture.width(), picture.height());
  while (over - fits > 1) {
    const int margin = fits + (over - fits) / 2;
    (Area(grown(margin)) <= budget ? fits : over) = margin;
  }
  return grown(fits) | drawn;
}

PictureNeed WindowNeed(QSize picture, const QRect& window, int dpi, QSize page) {
  PictureNeed need = OwnSizeNeed(std::nullopt, page);
  need.dpi = dpi;
  if (window == QRect(QPoint(0, 0), picture)) return need;
  // One origin lands the page on the window's top-left corner, the other on
  // its bottom-right corner; the region drawn from both spans the window.
  need.origins = std::vector{-window.topLeft(),
                             QPoint(page.width() - window.x() - window.width(), page.height() - window.y() - window.height())};
  return need;
}

}  // namespace hiyomi
