#pragma once

#include <QPainter>
#include <QRectF>

namespace hiyomi {

// Draws crop marks (トンボ) around the trim, in the painter's units: at
// each corner a double mark, one line in line with the trim's edge and one
// with the bleed line `offset` further out, each reaching `length` beyond
// the bleed line (the trim's line begins at the bleed line, the bleed's at
// the trim); at the middle of each side a centre mark, a line across the
// edge with a short bar over it. Nothing is drawn inside the bleed line.
void DrawCropMarks(QPainter& painter, const QRectF& trim, double offset, double length, double lineWidth);

}  // namespace hiyomi
