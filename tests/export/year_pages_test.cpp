#include "export/year_pages.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

#include "page/cover_page.h"
#include "test_files.h"
#include "test_layout.h"

namespace hiyomi {
namespace {

using testing::MakeWorkingFolder;
using testing::MonthColour;
using testing::TemporaryFolder;

// A year composed in turn hands over every month in order, each with its
// own picture, and lets go of a month's picture soon after its page: a
// copy kept of it is soon the only one left, as nothing else (the page,
// the caches, the worker decoding ahead) holds it any more.
TEST(ComposeYearPagesInTurn, HoldsOnlyTheLatestMonthsPictures) {
  TemporaryFolder folder;
  const LayoutSettings settings = MakeWorkingFolder(folder.path());
  const std::vector<int> months = CalendarPages(settings);
  ASSERT_EQ(months.size(), 12u);
  std::vector<QImage> kept;
  std::vector<int> taken;
  const bool tookAll = ComposeYearPagesInTurn(
      settings, 2027, months, 2 * kPageDpi, MissingPictureRule::LeaveEmpty, [&](int index, const MonthPage& page) {
        taken.push_back(page.month);
        kept.push_back(page.pictureSlots[MonthSlot].picture);
        EXPECT_EQ(kept.back().pixel(0, 0), MonthColour(months[std::size_t(index)]));
        // This page's picture, and those of the two pages before, which
        // the two workers decoding ahead may not have let go yet, may still
        // be held; none from before them.
        for (int earlier = 0; earlier + 2 < index; ++earlier) {
          EXPECT_TRUE(kept[std::size_t(earlier)].isDetached()) << "month " << months[std::size_t(earlier)];
        }
        return true;
      });
  EXPECT_TRUE(tookAll);
  EXPECT_EQ(taken, months);
}

TEST(ComposeYearPagesInTurn, StopsWhenTheTakerDoes) {
  TemporaryFolder folder;
  const LayoutSettings settings = MakeWorkingFolder(folder.path());
  int taken = 0;
  EXPECT_FALSE(ComposeYearPagesInTurn(settings, 2027, CalendarPages(settings), kPageDpi,
                                      MissingPictureRule::LeaveEmpty,
                                      [&taken](int, const MonthPage&) { return ++taken < 3; }));
  EXPECT_EQ(taken, 3);
}

}  // namespace
}  // namespace hiyomi
