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
// call draws into an image, a PDF writer or a printer. A page with a bleed
// is drawn past its edges by the bleed, where the painter's clip lets it:
// pictures and backgrounds that reach an edge carry on across the bleed.
void PaintMonthPage(QPainter& painter, const MonthPage& page);

// The size in pixels at dpi of a page of the given size in page pixels.
QSize PageSizeAt(QSize page, int dpi);

// The page as an image at dpi, which the image records: the page as it is
// trimmed, without its bleed. At 96 dpi the image has the page's size.
QImage RenderMonthPage(const MonthPage& page, int dpi = kPageDpi);

}  // namespace hiyomi
