/*
 * Draws printer's marks around a trim rectangle with plain painter lines. DrawCropMarks sets one
 * pen, then places a mark at the four corners and at the four edge middles; the helpers take
 * outward signs or directions, so the same arithmetic serves every side. The painter's earlier
 * state is put back at the end.
 */
#include "crop_marks.h"

#include <QLineF>
#include <QPen>
#include <QPointF>

namespace hiyomi {
namespace {

// The marks of one corner; (sx, sy) point away from the page: (-1, -1) at
// the top-left corner.
void DrawCornerMark(QPainter& painter, QPointF corner, double sx, double sy, double offset, double length) {
  const double x = corner.x();
  const double y = corner.y();
  // With the corner at (0, 0), signs (-1, -1), offset 3 and length 10, reach is 13: the trim's
  // horizontal line runs from x = -3 to -13 at y = 0, the bleed's from x = 0 to -13 at y = -3.
  const double reach = offset + length;
  painter.drawLine(QLineF(x + sx * offset, y, x + sx * reach, y));
  painter.drawLine(QLineF(x, y + sy * offset, x + sx * reach, y + sy * offset));
  painter.drawLine(QLineF(x, y + sy * offset, x, y + sy * reach));
  painter.drawLine(QLineF(x + sx * offset, y, x + sx * offset, y + sy * reach));
}

// A centre mark standing out from the middle of an edge at `middle`, in the
// direction (dx, dy).
void DrawCentreMark(QPainter& painter, QPointF middle, double dx, double dy, double offset, double length) {
  const QPointF out(dx, dy);
  // Swapping the components gives a direction along the edge because one of dx and dy is 0: (0,
  // -1) becomes (-1, 0). The sign does not matter, as the bar extends equally both ways.
  const QPointF along(dy, dx);
  const QPointF from = middle + out * offset;
  painter.drawLine(QLineF(from, from + out * length));
  const QPointF bar = from + out * (length / 2);
  painter.drawLine(QLineF(bar - along * (length / 2), bar + along * (length / 2)));
}

}  // namespace

void DrawCropMarks(QPainter& painter, const QRectF& trim, double offset, double length, double lineWidth) {
  painter.save();
  QPen pen(Qt::black, lineWidth);
  // Qt's default square cap would lengthen each line by half its width at both ends, reaching
  // inside the bleed line.
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  DrawCornerMark(painter, trim.topLeft(), -1, -1, offset, length);
  DrawCornerMark(painter, trim.topRight(), 1, -1, offset, length);
  DrawCornerMark(painter, trim.bottomLeft(), -1, 1, offset, length);
  DrawCornerMark(painter, trim.bottomRight(), 1, 1, offset, length);
  const QPointF centre = trim.center();
  DrawCentreMark(painter, QPointF(centre.x(), trim.top()), 0, -1, offset, length);
  DrawCentreMark(painter, QPointF(centre.x(), trim.bottom()), 0, 1, offset, length);
  DrawCentreMark(painter, QPointF(trim.left(), centre.y()), -1, 0, offset, length);
  DrawCentreMark(painter, QPointF(trim.right(), centre.y()), 1, 0, offset, length);
  painter.restore();
}

}  // namespace hiyomi
