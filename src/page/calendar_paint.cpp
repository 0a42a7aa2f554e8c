#include "calendar_paint.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>

#include "page_fonts.h"

namespace hiyomi {
namespace {

constexpr int kSmallestNotePixels = 6;

// The note's font: the day font, or smaller so that the line fits the width.
QFont FittedFont(const QFont& dayFont, const QString& line, int width) {
  const int advance = QFontMetrics(dayFont).horizontalAdvance(line);
  if (advance <= width || advance <= 0 || dayFont.pixelSize() <= 0) return dayFont;
  QFont smaller = dayFont;
  const long long scaled = static_cast<long long>(dayFont.pixelSize()) * std::max(width, 0) / advance;
  smaller.setPixelSize(static_cast<int>(std::max<long long>(scaled, kSmallestNotePixels)));
  return smaller;
}

// The bottom of the cell's own text as the painter lays it out.
int TextBottom(const QPainter& painter, const DayCell& cell, const QRect& cellRect, Qt::Alignment alignment) {
  if (cell.text.empty()) return cellRect.top();
  const QRect used = painter.fontMetrics().boundingRect(
      cellRect, static_cast<int>(alignment | Qt::AlignTop) | Qt::TextWordWrap, QString::fromStdString(cell.text));
  return used.bottom() + 1;
}

}  // namespace

QFont HeadingFont(const MonthPage& page) {
  QFont font = PageTemplateFont();
  if (page.labelPixelSize > 0) font.setPixelSize(page.labelPixelSize);
  return font;
}

QRect HeadingRect(const MonthPage& page) {
  const QRect templateRect = PageLabelRect();
  const bool templatePlace = page.labelLeft == 0 && page.labelTop == 0;
  if (templatePlace && page.labelPixelSize <= 0) return templateRect;
  const int width = page.format.width;
  const int height = page.format.height;
  const int left = templatePlace ? templateRect.left() : std::clamp(page.labelLeft, -width, width);
  const int top = templatePlace ? templateRect.top() : std::clamp(page.labelTop, -height, height);
  return QRect(left, top, width - left, height - top);
}

void DrawDayNotes(QPainter& painter, const DayCell& cell, const QRect& cellRect, Qt::Alignment alignment) {
  if (cell.notes.empty()) return;
  painter.save();
  painter.setClipRect(cellRect, Qt::IntersectClip);
  const QFont dayFont = painter.font();
  int top = TextBottom(painter, cell, cellRect, alignment);
  for (const std::string& note : cell.notes) {
    const QString line = QString::fromStdString(note);
    painter.setFont(FittedFont(dayFont, line, cellRect.width()));
    const int height = painter.fontMetrics().height();
    painter.drawText(QRect(cellRect.left(), top, cellRect.width(), height), static_cast<int>(alignment | Qt::AlignTop),
                     line);
    top += height;
  }
  painter.restore();
}

}  // namespace hiyomi
