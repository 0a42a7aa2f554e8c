#include "page/calendar_paint.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

#include "page/page_fonts.h"
#include "page/text_lines.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

// The rows of the area that hold any pixel that is not white.
std::pair<int, int> InkRows(const QImage& image, const QRect& area) {
  int top = area.bottom() + 1, bottom = area.top() - 1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixel(x, y) != kWhite) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  return {top, bottom};
}

bool HasInkOutside(const QImage& image, const QRect& area) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!area.contains(x, y) && image.pixel(x, y) != kWhite) return true;
    }
  }
  return false;
}

QImage Drawn(const DayCell& cell, const QRect& rect, const std::string& face = "") {
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(CellHeightFont(face, 14));
  const int textHeight = DrawTextLines(painter, rect, Qt::AlignHCenter, cell.text, 14, CellBaseline(face, 14));
  DrawDayNotes(painter, cell, rect, Qt::AlignHCenter, face, textHeight);
  return image;
}

TEST(CalendarPaint, NotesGoBelowTheTextAndStayInTheCell) {
  const QRect rect(20, 20, 60, 80);
  DayCell cell;
  cell.text = "3";
  const auto [textTop, textBottom] = InkRows(Drawn(cell, rect), rect);
  cell.notes = {"大安", "憲法記念日"};
  const QImage withNotes = Drawn(cell, rect);
  const auto [top, bottom] = InkRows(withNotes, rect);
  EXPECT_EQ(top, textTop);
  EXPECT_GT(bottom, textBottom + 20);  // two more lines
  EXPECT_FALSE(HasInkOutside(withNotes, rect));
}

// A name wider than the cell is drawn smaller, so that it is seen whole.
TEST(CalendarPaint, AWideNoteShrinksToTheCellWidth) {
  const QRect rect(20, 20, 40, 80);
  DayCell cell;
  cell.notes = {"皇太子明仁親王の結婚の儀"};
  const QImage image = Drawn(cell, rect);
  const auto [top, bottom] = InkRows(image, rect);
  ASSERT_LE(top, bottom);
  EXPECT_LT(bottom - top, 10);
  int left = rect.right(), right = rect.left();
  for (int y = top; y <= bottom; ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (image.pixel(x, y) != kWhite) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  EXPECT_GT(right - left, 30);  // the whole width is used, nothing is cut off at its edge
}

// Notes taller than the room below the text are drawn smaller, whole.
TEST(CalendarPaint, NotesShrinkToTheCellHeight) {
  for (const char* face : {"", "ＭＳ Ｐゴシック"}) {
    DayCell cell;
    cell.text = "3";
    cell.notes = {"大安", "憲法記念日"};
    const QRect tall(20, 20, 60, 80);
    const QRect low(20, 20, 60, 34);
    const auto [tallTop, tallBottom] = InkRows(Drawn(cell, tall), tall);
    const QImage image = Drawn(cell, low);
    const auto [top, bottom] = InkRows(image, low);
    EXPECT_GT(tallBottom, low.bottom() + 4) << face;  // at the day font's size they would be cut
    EXPECT_EQ(top, tallTop) << face;
    EXPECT_GT(bottom, top + 20) << face;  // both notes are there
    EXPECT_FALSE(HasInkOutside(image, low)) << face;
  }
}

// A note with a size of its own is drawn at that size, the others in the
// day font; it still shrinks to fit the cell.
TEST(CalendarPaint, ANoteTakesItsOwnSize) {
  const QRect rect(20, 20, 60, 120);
  const auto inkHeight = [&](const DayCell& cell) {
    const auto [top, bottom] = InkRows(Drawn(cell, rect), rect);
    return bottom - top;
  };
  DayCell cell;
  cell.notes = {"立春"};
  const int dayFont = inkHeight(cell);
  cell.noteSizes = {8};
  const int small = inkHeight(cell);
  cell.noteSizes = {28};
  const int large = inkHeight(cell);
  EXPECT_LT(small, dayFont);
  EXPECT_GT(large, dayFont + 8);
  cell.noteSizes = {0};
  EXPECT_EQ(inkHeight(cell), dayFont);

  cell.noteSizes = {400};
  const QImage huge = Drawn(cell, rect);
  EXPECT_FALSE(HasInkOutside(huge, rect));
  EXPECT_LT(InkRows(huge, rect).first, InkRows(huge, rect).second);
}

// A note that does not fit even at the smallest size is left out, not cut.
TEST(CalendarPaint, NotesThatCannotFitAreLeftOut) {
  const QRect rect(20, 20, 60, 18);
  DayCell cell;
  cell.text = "3";
  const QImage alone = Drawn(cell, rect);
  cell.notes = {"大安", "憲法記念日"};
  EXPECT_EQ(Drawn(cell, rect), alone);
}

TEST(CalendarPaint, HeadingKeepsTheTemplateUnlessPlaced) {
  MonthPage page;
  EXPECT_EQ(HeadingRect(page), PageLabelRect());
  EXPECT_EQ(HeadingFont(page), PageTemplateFont());
  page.labelPixelSize = 20;
  EXPECT_EQ(HeadingRect(page).topLeft(), PageLabelRect().topLeft());
  EXPECT_EQ(HeadingFont(page).pixelSize(), 20);
  page.labelLeft = 8;
  page.labelTop = 4;
  EXPECT_EQ(HeadingRect(page), QRect(8, 4, 455 - 8, 465 - 4));
}

}  // namespace
}  // namespace hiyomi
