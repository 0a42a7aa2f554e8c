#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>

#include <string>

#include "month_page.h"

namespace hiyomi {

// The heading's font: the template font, or its face at Day.HeadSize pixels.
QFont HeadingFont(const MonthPage& page);

// Where the heading is drawn: the template's label box, or from the corner
// that Day.HeadLeft and Day.HeadTop give to the page's right and bottom
// edges.
QRect HeadingRect(const MonthPage& page);

// Draws a cell's notes as lines below its text, aligned as the text, each
// in the painter's font (or its face at the note's own size, noteSizes)
// or, when a line is wider than the cell, in a font
// made small enough to fit. When the notes are taller than the room below
// the text, they are drawn smaller, down to a legible size, and the last
// ones that still do not fit are left out; nothing is cut. For a face with
// a one-em cell (HasOneEmCell) the notes begin textHeight below the cell's
// top, where the text's lines end, and each stands in a cell of its em;
// other faces put them below the text as Qt lays it out, a font's height
// apart.
void DrawDayNotes(QPainter& painter, const DayCell& cell, const QRect& cellRect, Qt::Alignment alignment,
                  const std::string& face, int textHeight);

}  // namespace hiyomi
