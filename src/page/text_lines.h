#pragma once

#include <QPainter>
#include <QRect>

#include <string>

namespace hiyomi {

// Draws text (UTF-8) with the painter's font and pen inside rect, clipped to
// it, as a Windows static control draws its text: lines break at line feeds
// and, within the rectangle's width, at word boundaries; each line is placed
// left, centred or right by the horizontal part of alignment; the first line
// stands at the top, and each further line lineHeight pixels below the one
// before, empty lines too.
void DrawTextLines(QPainter& painter, const QRect& rect, Qt::Alignment alignment, const std::string& text,
                   int lineHeight);

}  // namespace hiyomi
