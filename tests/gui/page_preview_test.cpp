/*
 * Drives the preview pane with a page composed in memory and sends it synthetic mouse and key
 * events. The fixture composes the page, places its pictures, fills the month's slot with one flat
 * colour and shows the pane. The tests then compare pixels of the pane and of its unscaled
 * capture, or the moves the pane signals while an item is picked. Positions are given in page
 * pixels and turned into pane points through the page's current rectangle.
 */
#include "gui/page_preview.h"

#include <gtest/gtest.h>

#include <QMouseEvent>

#include <vector>

#include "layout/layout_settings.h"
#include "page/compose.h"
#include "qt_test_support.h"

namespace hiyomi {
namespace {

// A pane twice the page's size shows the page at scale 2 (plus its margin).
class PagePreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_.day.col = 7;
    settings_.day.width = 60;
    settings_.day.height = 40;
    settings_.day.top = 200;
    settings_.day.left = 10;
    settings_.day.dateStr = 1;
    settings_.day.str = 1;
    settings_.day.space = 1;
    settings_.day.line = 1;
    settings_.day.fontSize = 14;
    settings_.day.head = 1;
    settings_.month.pict = "unused.png";
    settings_.month.left = 20;
    settings_.month.top = 30;
    settings_.month.width = 120;
    settings_.month.height = 80;
    ASSERT_TRUE(ComposeMonthPage(preview_.page(), settings_, 2007, 5));
    PlacePagePictures(preview_.page(), settings_);
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    // The picture goes into the slot from memory and has the size of the month box, so its colour
    // is expected from (20, 30) up to (139, 109) on the page.
    preview_.page().pictureSlots[MonthSlot].picture = picture;
    // The extra 16 pixels are the margin; what remains is 910 by 930, twice the page.
    preview_.resize(2 * 455 + 16, 2 * 465 + 16);
    preview_.show();
  }

  // The pane point at the middle of a page pixel.
  QPointF pane(QPointF page) const {
    // The half pixel aims at a pixel's middle, away from its edges where rounding could pick a
    // neighbour. At scale 2, page pixel (25, 35) lies 51 right of and 71 below the page's corner.
    const QRectF rect = preview_.pageRect();
    return rect.topLeft() + (page + QPointF(0.5, 0.5)) * (rect.width() / 455);
  }

  // Here button is the one that changed and buttons are those held afterwards, so a drag move
  // passes NoButton with LeftButton held, and a release the reverse.
  void mouse(QEvent::Type type, QPointF page, Qt::MouseButton button, Qt::MouseButtons buttons) {
    const QPointF local = pane(page);
    QMouseEvent event(type, local, preview_.mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&preview_, &event);
  }

  struct Move {
    QPoint delta;
    bool first;
  };

  // Records every move the pane reports.
  void recordMoves() {
    // Call this before sending events, since earlier moves are not recorded.
    QObject::connect(&preview_, &PagePreview::itemMoved, &preview_,
                     [this](const PageItem&, QPoint delta, bool first) { moves_.push_back({delta, first}); });
  }

  // Members are built in this order, and a widget needs the application to exist first.
  QApplication& app_ = test::App();
  LayoutSettings settings_;
  PagePreview preview_;
  std::vector<Move> moves_;
};

TEST_F(PagePreviewTest, ShowsThePageScaledAndCapturesItUnscaled) {
  const QRectF page = preview_.pageRect();
  EXPECT_NEAR(page.width(), 910, 1);
  EXPECT_NEAR(page.height(), 930, 1);

  const QImage saved = preview_.capture().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(saved.size(), QSize(455, 465));
  // This point is five pixels inside the month box; the next one is outside it, on bare paper.
  EXPECT_EQ(saved.pixelColor(25, 35), QColor(200, 40, 40));
  EXPECT_EQ(saved.pixelColor(450, 5), QColor(Qt::white));

  const QImage shown = preview_.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.pixelColor(pane({25, 35}).toPoint()), QColor(200, 40, 40));
  EXPECT_EQ(shown.pixelColor(pane({450, 5}).toPoint()), QColor(Qt::white));
  EXPECT_EQ(shown.pixelColor(2, 2), QColor(0x80, 0x80, 0x80));  // the pane around the page
}

TEST_F(PagePreviewTest, DraggingThePickedItemReportsItsMovesInPagePixels) {
  recordMoves();
  const std::vector<Move>& moves = moves_;
  mouse(QEvent::MouseButtonPress, {30, 40}, Qt::LeftButton, Qt::LeftButton);
  ASSERT_TRUE(preview_.pickedItem().has_value());
  EXPECT_EQ(preview_.pickedItem()->kind, PageItem::MonthPicture);
  mouse(QEvent::MouseMove, {35, 38}, Qt::NoButton, Qt::LeftButton);
  mouse(QEvent::MouseMove, {45, 48}, Qt::NoButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, {45, 48}, Qt::LeftButton, Qt::NoButton);
  mouse(QEvent::MouseMove, {90, 90}, Qt::NoButton, Qt::NoButton);

  ASSERT_EQ(moves.size(), 2u);
  // Each delta counts from the previous pointer position, not from the press: (35, 38) to (45, 48)
  // gives (10, 10), where the press would give (15, 8). The move after the release adds nothing.
  EXPECT_EQ(moves[0].delta, QPoint(5, -2));
  EXPECT_TRUE(moves[0].first);
  EXPECT_EQ(moves[1].delta, QPoint(10, 10));
  EXPECT_FALSE(moves[1].first);
}

TEST_F(PagePreviewTest, ArrowKeysMoveThePickedItemAndNothingElse) {
  recordMoves();
  const std::vector<Move>& moves = moves_;
  test::PressKey(&preview_, Qt::Key_Left);
  EXPECT_TRUE(moves.empty());

  // A press and release on one spot picks the day grid, which starts at (10, 200), without
  // reporting a move.
  mouse(QEvent::MouseButtonPress, {20, 210}, Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, {20, 210}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(preview_.pickedItem()->kind, PageItem::DayGrid);
  test::PressKey(&preview_, Qt::Key_Left);
  test::PressKey(&preview_, Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_EQ(moves.size(), 2u);
  // An arrow key moves by one pixel, with Shift by ten. Only the first key after the pick is
  // marked first, even though the second goes another way.
  EXPECT_EQ(moves[0].delta, QPoint(-1, 0));
  EXPECT_TRUE(moves[0].first);
  EXPECT_EQ(moves[1].delta, QPoint(0, 10));
  EXPECT_FALSE(moves[1].first);

  mouse(QEvent::MouseButtonPress, {450, 5}, Qt::LeftButton, Qt::LeftButton);  // nothing there
  EXPECT_FALSE(preview_.pickedItem().has_value());
}

}  // namespace
}  // namespace hiyomi
