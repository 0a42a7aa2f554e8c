#pragma once

#include <QImage>
#include <QPainter>

#include "month_page.h"

namespace hiyomi {

// Draws the page onto a painter whose origin is the page's top-left corner
// and whose unit is one page pixel.
void PaintMonthPage(QPainter& painter, const MonthPage& page);

// The page as a 455 x 465 image.
QImage RenderMonthPage(const MonthPage& page);

}  // namespace hiyomi
