/*
 * Finds where the movable parts of a composed page lie, tells which of them is under a point, and
 * shifts a part's position in the settings. The hit test asks PageItemRect about one candidate
 * after another, so an item that shows nothing cannot be hit. A move changes the LayoutSettings
 * alone; the rectangles are read from the MonthPage, which it leaves as it was.
 */
#include "page_items.h"

#include <array>

namespace hiyomi {

QRect PageItemRect(const MonthPage& page, const PageItem& item) {
  switch (item.kind) {
    case PageItem::MonthPicture: {
      const PictureBox& box = page.monthBox;
      if (!box.visible) return {};
      const PictureSlot& slot = page.pictureSlots[MonthSlot];
      const QSize size = slot.loaded() ? slot.ownSize() : QSize(box.width, box.height);
      return QRect(QPoint(box.x, box.y), size);
    }
    case PageItem::ExtraPicture: {
      const PictureBox& box = page.extraBoxes[item.extra];
      // The slots of the extra pictures must follow one another from ExtraSlot1 in the order of
      // extraBoxes, as one index serves both.
      const PictureSlot& slot = page.pictureSlots[ExtraSlot1 + item.extra];
      if (!box.visible || !slot.loaded()) return {};
      return QRect(QPoint(box.x, box.y), slot.ownSize());
    }
    case PageItem::DayGrid: {
      QRect grid;
      for (const DayCell& cell : page.cells) {
        if (cell.textVisible || cell.backgroundVisible) {
          // United with an empty rectangle, a cell gives itself. The result is a bounding box, so
          // gaps count: cells at x 0 and x 20, each 10 wide, give 0 to 30.
          grid |= QRect(cell.x, cell.y, cell.width, cell.height);
        }
      }
      return grid;
    }
  }
  return {};
}

std::optional<PageItem> PageItemAt(const MonthPage& page, QPoint point) {
  if (page.cover) return std::nullopt;
  // The first hit wins, so this order decides between overlapping items.
  const std::array<PageItem, 7> topFirst = {{{PageItem::DayGrid, 0},
                                             {PageItem::MonthPicture, 0},
                                             {PageItem::ExtraPicture, 4},
                                             {PageItem::ExtraPicture, 3},
                                             {PageItem::ExtraPicture, 2},
                                             {PageItem::ExtraPicture, 1},
                                             {PageItem::ExtraPicture, 0}}};
  for (const PageItem& item : topFirst) {
    if (PageItemRect(page, item).contains(point)) return item;
  }
  return std::nullopt;
}

void MovePageItem(LayoutSettings& settings, const PageItem& item, QPoint delta) {
  switch (item.kind) {
    case PageItem::MonthPicture:
      settings.month.left += delta.x();
      settings.month.top += delta.y();
      break;
    case PageItem::ExtraPicture:
      settings.add.left[item.extra] += delta.x();
      settings.add.top[item.extra] += delta.y();
      break;
    case PageItem::DayGrid:
      settings.day.left += delta.x();
      settings.day.top += delta.y();
      break;
  }
}

}  // namespace hiyomi
