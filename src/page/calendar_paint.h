#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>

#include "month_page.h"

namespace hiyomi {

// The heading's font: the template font, or its face at Day.HeadSize pixels.
QFont HeadingFont(const MonthPage& page);

// Where the heading is drawn: the template's label box, or from the corner
// that Day.HeadLeft and Day.HeadTop give to the page's right and bottom
// edges.
QRect HeadingRect(const MonthPage& page);

// Draws a cell's notes as lines below its text, aligned as the text, each
// in the painter's font or, when a line is wider than the cell, in a font
// made small enough to fit. Nothing leaves the cell.
void DrawDayNotes(QPainter& painter, const DayCell& cell, const QRect& cellRect, Qt::Alignment alignment);

}  // namespace hiyomi
