#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>

#include "month_page.h"

namespace hiyomi {

// Draws the page onto a painter whose origin is the page's top-left corner
// and whose unit is one page pixel (1/96 inch). The painter may scale that
// unit to any resolution: texts are drawn as text, pictures from what their
// slots hold, which ComposeMonthPage decoded for the page's dpi. The same
// call draws into an image, a PDF writer or a printer.
void PaintMonthPage(QPainter& painter, const MonthPage& page);

// The size in pixels of the page at dpi: 455 x 465 at 96 dpi.
QSize PageSizeAt(int dpi);

// The page as an image at dpi, which the image records. At 96 dpi, 455 x
// 465 pixels.
QImage RenderMonthPage(const MonthPage& page, int dpi = kPageDpi);

}  // namespace hiyomi
