/*
 * Lays the text out into lines first and paints them afterwards, because the sideways shift needs
 * each line's finished width. The returned height counts the laid-out lines alone, so a caller can
 * place more below them.
 */
#include "text_lines.h"

#include <QPointF>
#include <QString>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>

namespace hiyomi {

int DrawTextLines(QPainter& painter, const QRect& rect, Qt::Alignment alignment, const std::string& text,
                  int lineHeight, std::optional<qreal> baseline) {
  if (text.empty()) return 0;
  QString lines = QString::fromStdString(text);
  // QTextLayout breaks at the line separator character, not at a line feed.
  lines.replace(QChar('\n'), QChar::LineSeparator);
  QTextLayout layout(lines, painter.font(), painter.device());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);

  layout.beginLayout();
  // Lines that would begin at or below the rectangle's bottom are never laid out: height 50 with
  // lineHeight 20 gives at most three, and returns 60.
  for (qreal top = 0; top < rect.height(); top += lineHeight) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(rect.width());
    line.setPosition(QPointF(0, baseline ? top + *baseline - line.ascent() : top));
  }
  layout.endLayout();

  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    qreal left = 0;
    if (alignment & Qt::AlignRight) {
      left = rect.width() - line.horizontalAdvance();
    } else if (alignment & Qt::AlignHCenter) {
      left = (rect.width() - line.horizontalAdvance()) / 2;
    }
    line.draw(&painter, QPointF(rect.x() + left, rect.y()));
  }
  painter.restore();
  return layout.lineCount() * lineHeight;
}

}  // namespace hiyomi
