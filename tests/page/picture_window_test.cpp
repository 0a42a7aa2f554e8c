#include "page/picture_window.h"

#include <gtest/gtest.h>

namespace hiyomi {
namespace {

TEST(MovingWindow, GrowsTheDrawnRegionWithinTheBudget) {
  const struct {
    QSize picture;
    QRect drawn;
    std::int64_t budget;
    QRect window;
  } cases[] = {
      // Within the budget the whole picture is held.
      {QSize(6000, 4000), QRect(20, 0, 455, 465), std::int64_t{24} << 20, QRect(0, 0, 6000, 4000)},
      {QSize(900, 700), QRect(300, 200, 455, 465), 900 * 700, QRect(0, 0, 900, 700)},
      // Evenly on every side, in the middle of a large picture.
      {QSize(4000, 4000), QRect(1000, 1000, 455, 465), 1055 * 1065, QRect(700, 700, 1055, 1065)},
      // Cut by the picture's edges, which leaves more to grow elsewhere.
      {QSize(2000, 1000), QRect(701, 300, 455, 465), 900 * 900, QRect(481, 80, 895, 905)},
      {QSize(2000, 1000), QRect(1545, 0, 455, 465), 900 * 900, QRect(1105, 0, 895, 905)},
      // A budget smaller than the drawn region still holds that region.
      {QSize(2000, 1000), QRect(100, 100, 455, 465), 1000, QRect(100, 100, 455, 465)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drawn.x() << "," << c.drawn.y() << " in " << c.picture.width() << "x"
                                    << c.picture.height());
    EXPECT_EQ(MovingWindow(c.picture, c.drawn, c.budget), c.window);
  }
}

TEST(WindowNeed, AsksForTheWindow) {
  const QSize picture(2000, 1000);
  for (const QRect& window : {QRect(0, 0, 2000, 1000), QRect(481, 80, 895, 905), QRect(1105, 0, 895, 905),
                              QRect(0, 535, 455, 465), QRect(1545, 0, 455, 1000)}) {
    SCOPED_TRACE(testing::Message() << window.x() << "," << window.y());
    const PictureNeed need = WindowNeed(picture, window, 300, QSize(455, 465));
    EXPECT_EQ(need.dpi, 300);
    const DecodeRequest request = RequestFor(picture, need);
    EXPECT_EQ(request.region, window);
    EXPECT_EQ(request.size, window.size());
  }
  // A window narrower than the page is asked for with the page around it.
  const DecodeRequest narrow = RequestFor(picture, WindowNeed(picture, QRect(100, 100, 200, 100), 96, QSize(455, 465)));
  EXPECT_TRUE(narrow.region.contains(QRect(100, 100, 200, 100)));
  EXPECT_EQ(narrow.size, narrow.region.size());
}

}  // namespace
}  // namespace hiyomi
