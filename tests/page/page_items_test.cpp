/*
 * Builds a composed page whose items have known places and checks the rectangle of an item, the
 * item under a point and the move of an item. The fixture composes the page anew for each test,
 * and the point cases inherit it. The move works on the layout settings alone, so its test needs
 * no page.
 */
#include "page/page_items.h"

#include <gtest/gtest.h>

#include "page/compose.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

// May 2007 with a 7-column grid of 60 x 50 cells at (10, 100), a 120 x 80
// month picture at (20, 5) and a 30 x 20 extra picture over its corner.
class PageItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_ = test::GridSettings();
    settings_.day.dateStr = 1;
    settings_.month.pict = pictures_.Save("month.png", test::SolidImage(120, 80, Qt::red));
    settings_.month.left = 20;
    settings_.month.top = 5;
    settings_.add.pict[2] = pictures_.Save("extra.png", test::SolidImage(30, 20, Qt::blue));
    settings_.add.left[2] = 130;
    settings_.add.top[2] = 70;
    // A fatal failure in SetUp makes googletest skip the test body, so no test looks at a page
    // that was not composed.
    ASSERT_TRUE(ComposeMonthPage(page_, settings_, 2007, 5));
  }

  test::PictureFolder pictures_;
  LayoutSettings settings_;
  MonthPage page_;
};

TEST_F(PageItemsTest, ItemsCoverTheirPicturesAndTheShownCells) {
  EXPECT_EQ(PageItemRect(page_, {PageItem::MonthPicture, 0}), QRect(20, 5, 120, 80));
  EXPECT_EQ(PageItemRect(page_, {PageItem::ExtraPicture, 2}), QRect(130, 70, 30, 20));
  EXPECT_TRUE(PageItemRect(page_, {PageItem::ExtraPicture, 0}).isEmpty());
  const QRect grid = PageItemRect(page_, {PageItem::DayGrid, 0});
  EXPECT_EQ(grid.top(), 100);
  // QRect::right() is the last column inside the rectangle, here 429.
  EXPECT_EQ(grid.right(), 10 + 7 * 60 - 1);
  EXPECT_TRUE(grid.contains(QRect(130, 100, 60, 50)));  // Tuesday the 1st
}

struct HitCase {
  QPoint point;
  std::optional<PageItem> item;
};

class PageItemAtTest : public PageItemsTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PageItemAtTest, FindsTheTopmostItem) {
  EXPECT_EQ(PageItemAt(page_, GetParam().point), GetParam().item);
}

// The month picture covers x 20 to 139 and y 5 to 84, the extra one x 130 to 159 and y 70 to 89.
// So (135, 75) lies in both and (150, 80) in the extra picture alone.
INSTANTIATE_TEST_SUITE_P(
    Points, PageItemAtTest,
    ::testing::Values(HitCase{{25, 10}, PageItem{PageItem::MonthPicture, 0}},
                      HitCase{{135, 75}, PageItem{PageItem::MonthPicture, 0}},  // month over extra
                      HitCase{{150, 80}, PageItem{PageItem::ExtraPicture, 2}},
                      HitCase{{150, 120}, PageItem{PageItem::DayGrid, 0}},
                      HitCase{{450, 2}, std::nullopt}));

TEST(PageItemsMoveTest, MovesThePositionFieldsOfTheItem) {
  LayoutSettings settings;
  MovePageItem(settings, {PageItem::MonthPicture, 0}, {3, -4});
  MovePageItem(settings, {PageItem::ExtraPicture, 4}, {-1, 2});
  MovePageItem(settings, {PageItem::DayGrid, 0}, {7, 8});
  LayoutSettings expected;
  expected.month.left = 3;
  expected.month.top = -4;
  expected.add.left[4] = -1;
  expected.add.top[4] = 2;
  expected.day.left = 7;
  expected.day.top = 8;
  // Comparing the whole settings also shows that a move changes nothing besides its item's two
  // position fields.
  EXPECT_EQ(settings, expected);
}

}  // namespace
}  // namespace hiyomi
