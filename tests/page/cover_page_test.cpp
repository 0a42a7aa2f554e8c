/*
 * Checks the page that comes before January: when a calendar has one, what it shows, and that it
 * leaves nothing behind. ComposeCalendarPage takes a page number, where kCoverPage gives the cover
 * and 1 to 12 a month. The cover is composed from settings that CoverLayout has stripped of the
 * months' content, and it uses the month's picture slot and box for its own picture.
 */
#include "page/cover_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "page/render.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

using test::GridSettings;
using test::PictureFolder;
using test::SolidImage;

// Turns on month content beside the cover, so that the cover tests have something to find if it
// leaks through. The colours tell the pictures apart: red for the cover, green for the month, blue
// for the extra picture and the weekday cells.
LayoutSettings WithCover(const PictureFolder& folder) {
  LayoutSettings settings = GridSettings();
  settings.month.pict = folder.Save("month.png", SolidImage(80, 80, Qt::green));
  settings.add.pict[0] = folder.Save("extra.png", SolidImage(40, 40, Qt::blue));
  settings.day.pictBlack = settings.add.pict[0];
  settings.day.head = 1;
  settings.mini.show = 1;
  settings.cover.pict = folder.Save("cover.png", SolidImage(200, 100, Qt::red));
  settings.cover.left = 50;
  settings.cover.top = 150;
  settings.cover.width = 300;
  settings.cover.height = 200;
  settings.cover.fit = 1;
  settings.cover.title = "%Y年のカレンダー";
  settings.cover.titleLeft = 20;
  settings.cover.titleTop = 30;
  settings.cover.titleSize = 40;
  return settings;
}

TEST(CoverPage, PagesBeginWithTheCoverOnlyWhenItHasAPicture) {
  LayoutSettings settings;
  EXPECT_EQ(CalendarPages(settings), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // Only the path's text counts here: no such file has been written, and the cover page is listed
  // all the same.
  settings.cover.pict = "cover.jpg";
  EXPECT_EQ(CalendarPages(settings), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(CoverPage, TitleTakesTheYearForEachMark) {
  EXPECT_EQ(CoverTitleText("%Y", 2027), "2027");
  // Every %Y is replaced, unlike %M in the pictures' paths, where only the first is. A percent
  // sign without its letter stays as it is.
  EXPECT_EQ(CoverTitleText("%Y年 (%Y)", 2027), "2027年 (2027)");
  EXPECT_EQ(CoverTitleText("100%", 2027), "100%");
  EXPECT_EQ(CoverTitleText("", 2027), "");
}

// The cover shows its picture fitted in its box and its title, and none of
// the months' pictures, cells, heading or small months.
TEST(CoverPage, ShowsItsPictureAndTitleAndNothingOfTheMonths) {
  const PictureFolder folder;
  const LayoutSettings settings = WithCover(folder);
  MonthPage page;
  ASSERT_TRUE(ComposeCalendarPage(page, settings, 2027, kCoverPage));
  EXPECT_TRUE(page.cover);
  EXPECT_EQ(page.month, kCoverPage);
  // The picture is 200 x 100 in a box of 300 x 200. Cover scales it to 400 x 200 and cuts the
  // sides, so the drawn part is the whole box.
  EXPECT_EQ(page.monthBox.drawn, QRect(50, 150, 300, 200));
  EXPECT_EQ(page.coverTitle.text, "2027年のカレンダー");
  EXPECT_TRUE(page.coverTitle.visible);
  EXPECT_FALSE(page.labelVisible);
  EXPECT_FALSE(page.miniMonths[0].visible);
  EXPECT_TRUE(std::none_of(page.extraBoxes.begin(), page.extraBoxes.end(), [](const PictureBox& b) { return b.visible; }));
  EXPECT_TRUE(std::none_of(page.cells.begin(), page.cells.end(),
                           [](const DayCell& c) { return c.textVisible || c.backgroundVisible; }));

  const QImage image = RenderMonthPage(page);
  EXPECT_EQ(image.pixel(200, 250), QColor(Qt::red).rgb());
  EXPECT_EQ(image.pixel(45, 145), 0xFFFFFFFFu);  // outside the box: no month picture
  // Looks for one dark pixel near the title's place instead of comparing glyphs, so the result
  // does not hang on the font. The search ends at row 80, well above the picture at 150, whose
  // pure red has a grey value of 87 and would pass for ink.
  bool titleInk = false;
  for (int y = 30; y < 80 && !titleInk; ++y) {
    for (int x = 20; x < 200 && !titleInk; ++x) titleInk = qGray(image.pixel(x, y)) < 100;
  }
  EXPECT_TRUE(titleInk);
}

// The almanac and the family's dates stay off the cover, whose iCalendar
// files are not even read.
TEST(CoverPage, ShowsNoneOfTheAlmanac) {
  const PictureFolder folder;
  LayoutSettings settings = WithCover(folder);
  settings.day.solarTerm = settings.day.zassetsu = settings.day.moonPhase = settings.day.moonAge = 1;
  settings.day.dayKanshi = 1;
  settings.day.almanacSize = 9;
  settings.day.headKanshi = 2;
  // The missing file is the probe: reading it would leave a notice. The cover must have none, and
  // January from the same settings, at the end of the test, must have one.
  settings.day.ics[0] = folder.path("missing.ics");
  MonthPage page;
  ASSERT_TRUE(ComposeCalendarPage(page, settings, 2027, kCoverPage));
  EXPECT_TRUE(page.notices.empty());
  EXPECT_TRUE(std::all_of(page.cells.begin(), page.cells.end(),
                          [](const DayCell& c) { return c.notes.empty() && c.noteSizes.empty(); }));
  const LayoutSettings::Day cover = CoverLayout(settings).day;
  EXPECT_EQ(cover.ics, (std::array<std::string, 2>{}));
  EXPECT_EQ(cover.solarTerm + cover.zassetsu + cover.moonPhase + cover.moonAge + cover.dayKanshi, 0);
  EXPECT_EQ(cover.headKanshi, 0);

  ASSERT_TRUE(ComposeCalendarPage(page, settings, 2027, 1));
  EXPECT_EQ(page.notices.size(), 1u);
}

// A month composed after the cover is the month, as without a cover.
TEST(CoverPage, TheMonthAfterTheCoverIsAsWithoutOne) {
  const PictureFolder folder;
  const LayoutSettings settings = WithCover(folder);
  LayoutSettings without = settings;
  without.cover = LayoutSettings::Cover{};
  MonthPage page;
  // The cover goes first into the same page, so anything January fails to reset would show in the
  // comparison, which covers the rendered images pixel by pixel.
  ASSERT_TRUE(ComposeCalendarPage(page, settings, 2027, kCoverPage));
  ASSERT_TRUE(ComposeCalendarPage(page, settings, 2027, 1));
  MonthPage alone;
  ASSERT_TRUE(ComposeMonthPage(alone, without, 2027, 1));
  EXPECT_FALSE(page.cover);
  EXPECT_EQ(RenderMonthPage(page), RenderMonthPage(alone));
}

TEST(CoverPage, APictureThatCannotBeReadLeavesTheBoxEmptyAndMarked) {
  const PictureFolder folder;
  LayoutSettings settings = WithCover(folder);
  settings.cover.pict = folder.path("missing.jpg");
  MonthPage page;
  // A picture that cannot be read is no reason to refuse the page: the call still returns true,
  // and the failure is recorded in the month's slot.
  ASSERT_TRUE(ComposeCoverPage(page, settings, 2027));
  EXPECT_TRUE(page.monthBox.missing);
  EXPECT_FALSE(page.pictureSlots[MonthSlot].failure.empty());
  EXPECT_EQ(page.pictureSlots[MonthSlot].requestedPath, settings.cover.pict);
}

}  // namespace
}  // namespace hiyomi
