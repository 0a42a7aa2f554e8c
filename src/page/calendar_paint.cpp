#include "calendar_paint.h"

#include <QFontMetrics>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "page_fonts.h"

namespace hiyomi {
namespace {

constexpr int kSmallestNotePixels = 6;

// One note as it is drawn: its text, its font and the height of its line.
struct NoteLine {
  QString text;
  QFont font;
  int height = 0;
};

// The note's font: the day font, or smaller so that the line fits the width.
QFont FittedFont(const QFont& dayFont, const QString& line, int width) {
  const int advance = QFontMetrics(dayFont).horizontalAdvance(line);
  if (advance <= width || advance <= 0 || dayFont.pixelSize() <= 0) return dayFont;
  QFont smaller = dayFont;
  const long long scaled = static_cast<long long>(dayFont.pixelSize()) * std::max(width, 0) / advance;
  smaller.setPixelSize(static_cast<int>(std::max<long long>(scaled, kSmallestNotePixels)));
  return smaller;
}

// The height of a note's line: its em in a one-em cell, else the font's height.
int LineHeightOf(const QFont& font, bool oneEmCell) {
  return oneEmCell ? font.pixelSize() : QFontMetrics(font).height();
}

int TotalHeight(const std::vector<NoteLine>& lines) {
  int total = 0;
  for (const NoteLine& line : lines) total += line.height;
  return total;
}

// The bottom of the cell's own text as the painter lays it out.
int TextBottom(const QPainter& painter, const DayCell& cell, const QRect& cellRect, Qt::Alignment alignment) {
  if (cell.text.empty()) return cellRect.top();
  const QRect used = painter.fontMetrics().boundingRect(
      cellRect, static_cast<int>(alignment | Qt::AlignTop) | Qt::TextWordWrap, QString::fromStdString(cell.text));
  return used.bottom() + 1;
}

// The font a note asks for: the day font, or its face at the note's own size.
QFont NoteFont(const DayCell& cell, std::size_t index, const QFont& dayFont) {
  if (index >= cell.noteSizes.size() || cell.noteSizes[index] <= 0) return dayFont;
  QFont font = dayFont;
  font.setPixelSize(cell.noteSizes[index]);
  return font;
}

// Each note in its font, or smaller where it is wider than the cell.
std::vector<NoteLine> WidthFittedNotes(const DayCell& cell, const QFont& dayFont, int width, bool oneEmCell) {
  std::vector<NoteLine> lines;
  for (std::size_t index = 0; index < cell.notes.size(); ++index) {
    NoteLine line{QString::fromStdString(cell.notes[index]), {}, 0};
    line.font = FittedFont(NoteFont(cell, index, dayFont), line.text, width);
    line.height = LineHeightOf(line.font, oneEmCell);
    lines.push_back(std::move(line));
  }
  return lines;
}

// Makes the lines smaller, a pixel at a time and the largest first, until
// they fit the room or none can shrink further; then leaves out the last
// lines that still do not fit.
void FitHeight(std::vector<NoteLine>& lines, int room, bool oneEmCell) {
  while (TotalHeight(lines) > room) {
    const auto largest = std::max_element(lines.begin(), lines.end(), [](const NoteLine& a, const NoteLine& b) {
      return a.font.pixelSize() < b.font.pixelSize();
    });
    if (largest == lines.end() || largest->font.pixelSize() <= kSmallestNotePixels) break;
    largest->font.setPixelSize(largest->font.pixelSize() - 1);
    largest->height = LineHeightOf(largest->font, oneEmCell);
  }
  while (!lines.empty() && TotalHeight(lines) > room) lines.pop_back();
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

void DrawDayNotes(QPainter& painter, const DayCell& cell, const QRect& cellRect, Qt::Alignment alignment,
                  const std::string& face, int textHeight) {
  if (cell.notes.empty()) return;
  const bool oneEmCell = HasOneEmCell(face);
  int top = oneEmCell ? cellRect.top() + textHeight : TextBottom(painter, cell, cellRect, alignment);
  std::vector<NoteLine> lines = WidthFittedNotes(cell, painter.font(), cellRect.width(), oneEmCell);
  FitHeight(lines, cellRect.bottom() + 1 - top, oneEmCell);

  painter.save();
  painter.setClipRect(cellRect, Qt::IntersectClip);
  for (const NoteLine& line : lines) {
    painter.setFont(line.font);
    QRectF box(cellRect.left(), top, cellRect.width(), line.height);
    if (const std::optional<qreal> baseline = CellBaseline(face, line.height)) {
      // The substitute's whole line, moved so that its baseline stands where the Windows face's does.
      const QFontMetricsF metrics(line.font);
      box = QRectF(box.left(), top + *baseline - metrics.ascent(), box.width(), metrics.height());
    }
    painter.drawText(box, static_cast<int>(alignment | Qt::AlignTop), line.text);
    top += line.height;
  }
  painter.restore();
}

}  // namespace hiyomi
