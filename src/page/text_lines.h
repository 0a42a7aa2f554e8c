#pragma once

#include <QPainter>
#include <QRect>

#include <optional>
#include <string>

namespace hiyomi {

// Draws text (UTF-8) with the painter's font and pen inside rect, clipped to
// it, as a Windows static control draws its text: lines break at line feeds
// and, within the rectangle's width, at word boundaries; each line is placed
// left, centred or right by the horizontal part of alignment; the first line
// stands at the top, and each further line lineHeight pixels below the one
// before, empty lines too. A baseline puts each line's baseline that far
// below the line's top; without one a line stands on its fonts' ascent.
// Gives the height the lines take: lineHeight for each line laid out.
int DrawTextLines(QPainter& painter, const QRect& rect, Qt::Alignment alignment, const std::string& text,
                  int lineHeight, std::optional<qreal> baseline = std::nullopt);

}  // namespace hiyomi
