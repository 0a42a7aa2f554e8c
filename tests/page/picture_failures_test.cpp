/*
 * Composes a month page with pictures that are missing, empty or broken and checks which failures
 * are then reported for it. The same page is composed again with a good picture throughout, so
 * reasons kept from the first composition would show up.
 */
#include "page/picture_failures.h"

#include <gtest/gtest.h>

#include "page/compose.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

TEST(PictureFailures, NamesEachPictureThatCouldNotBeLoadedWithTheReason) {
  test::PictureFolder folder;
  const std::string good = folder.Save("good.png", test::SolidImage(10, 10, Qt::red));
  // Just the PNG signature: recognisable as a PNG, but without any picture.
  const std::string cut = folder.Write("cut.png", QByteArray("\x89PNG\r\n\x1a\n", 8));
  const std::string empty = folder.Write("empty.jpg", QByteArray());
  LayoutSettings settings = test::GridSettings();
  // Composing for May turns %M into 05, and the failure must name the resulting path.
  settings.month.pict = folder.path("missing%M.jpg");
  settings.add.pict[1] = good;
  settings.add.pict[3] = cut;
  settings.day.pictRed = empty;

  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2027, 5));
  const std::vector<std::string> failures = PictureFailures(page);
  ASSERT_EQ(failures.size(), 3u);
  // A match at position 0 means that the text begins with the path; the reason after it is left
  // open.
  EXPECT_EQ(failures[0].rfind(cut + ": ", 0), 0u) << failures[0];
  EXPECT_EQ(failures[1], empty + ": the file is empty");
  EXPECT_EQ(failures[2].rfind(folder.path("missing05.jpg") + ": cannot open: ", 0), 0u) << failures[2];

  // A later composition that loads every picture has nothing to report.
  settings.month.pict = good;
  settings.add.pict[3] = good;
  settings.day.pictRed.clear();
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2027, 6));
  EXPECT_TRUE(PictureFailures(page).empty());
}

}  // namespace
}  // namespace hiyomi
