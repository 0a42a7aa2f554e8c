/*
 * Checks that looking for missing pictures in advance gives the same findings as composing the
 * year's pages. Each test starts from a working folder made by MakeWorkingFolder, damages some of
 * its pictures and calls FindMissingPictures. ComposedFailures runs the real composition on the
 * same settings, and the two lists of texts must agree in wording and in order. The program has
 * its own main because Qt's GUI classes need an application object.
 */
#include "export/missing_pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "export/year_pages.h"
#include "page/cover_page.h"
#include "page/picture_failures.h"
#include "test_files.h"
#include "test_layout.h"

namespace hiyomi {
namespace {

using testing::MakeWorkingFolder;
using testing::TemporaryFolder;
using testing::WriteBytes;

// Encodes a small image in memory as a valid JPEG, which the test below uses both whole and cut in
// half.
std::vector<std::uint8_t> JpegBytes() {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return {bytes.begin(), bytes.end()};
}

// What the composition of the year's pages reports, as exports name it.
std::vector<std::string> ComposedFailures(const LayoutSettings& settings, int year) {
  std::vector<std::string> failures;
  for (const MonthPage& page :
       ComposeYearPages(settings, year, CalendarPages(settings), kPageDpi, MissingPictureRule::LeaveEmpty)) {
    for (const std::string& failure : PictureFailures(page)) {
      // Puts the page's designation before the failure, which gives the form
      // DescribeMissingPicture returns, such as "2027-07 photos/07.jpg: the file is empty".
      failures.push_back(PageDesignation(page.year, page.month) + " " + failure);
    }
  }
  return failures;
}

// Every way a month's picture can fail, each in a month of its own, and a
// background that no month can read: found with the composition's reasons,
// in its order.
TEST(FindMissingPictures, FindsWhatTheCompositionMeets) {
  TemporaryFolder folder;
  LayoutSettings settings = MakeWorkingFolder(folder.path());
  std::filesystem::remove(folder / "pictures/07.png");
  WriteBytes(folder / "pictures/08.png", {});
  std::vector<std::uint8_t> cut = JpegBytes();
  // Half of the file keeps a valid start, so the picture is recognised as a JPEG but its data ends
  // early.
  cut.resize(cut.size() / 2);
  WriteBytes(folder / "cut.jpg", cut);
  // The array counts from 0, so index 8 is September and index 11 below is December.
  settings.month.pictByMonth[8] = folder / "cut.jpg";
  WriteBytes(folder / "pictures/10.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
  std::filesystem::remove(folder / "pictures/11.png");
  // A folder under the picture's name: the path exists but cannot be read as a file.
  std::filesystem::create_directory(folder / "pictures/11.png");
  WriteBytes(folder / "whole.jpg", JpegBytes());
  // December gets a picture that loads. It must not be reported, which shows that a JPEG as such
  // is no failure.
  settings.month.pictByMonth[11] = folder / "whole.jpg";
  settings.day.pictRed = folder / "pictures/no-saturday.png";

  const std::vector<MissingPicture> missing = FindMissingPictures(settings, 2027);

  std::vector<std::string> described;
  std::vector<int> monthPictures;
  for (const MissingPicture& picture : missing) {
    described.push_back(DescribeMissingPicture(picture));
    EXPECT_EQ(picture.year, 2027);
    EXPECT_FALSE(picture.reason.empty());
    // The background fails in each month, so it is left out here and only the months whose own
    // picture failed remain.
    if (picture.path != settings.day.pictRed) monthPictures.push_back(picture.month);
  }
  EXPECT_EQ(monthPictures, (std::vector<int>{7, 8, 9, 10, 11}));
  // Five month pictures, July to November, plus the one background counted once for each of the
  // twelve months.
  EXPECT_EQ(missing.size(), 5u + 12u);
  // January's own picture is fine, so the first entry is its background.
  EXPECT_EQ(missing.front().path, settings.day.pictRed);
  EXPECT_EQ(described, ComposedFailures(settings, 2027));
}

// The cover's picture is checked first and named as the cover's.
TEST(FindMissingPictures, TheCoversPictureComesFirst) {
  TemporaryFolder folder;
  LayoutSettings settings = MakeWorkingFolder(folder.path());
  settings.cover.pict = folder / "no-cover.jpg";
  std::filesystem::remove(folder / "pictures/03.png");
  const std::vector<MissingPicture> missing = FindMissingPictures(settings, 2027);
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[0].month, kCoverPage);
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // and leaves the wording of the reason open.
  EXPECT_EQ(DescribeMissingPicture(missing[0]).rfind("2027 cover " + settings.cover.pict + ": ", 0), 0u);
  EXPECT_EQ(missing[1].month, 3);
  EXPECT_EQ((std::vector{DescribeMissingPicture(missing[0]), DescribeMissingPicture(missing[1])}),
            ComposedFailures(settings, 2027));
}

TEST(FindMissingPictures, ALayoutWhosePicturesAllLoadHasNone) {
  TemporaryFolder folder;
  const LayoutSettings settings = MakeWorkingFolder(folder.path());
  // The untouched working folder has no failures, so those found in the other tests come from the
  // changes made there.
  EXPECT_TRUE(FindMissingPictures(settings, 2027).empty());
  EXPECT_EQ(DescribeMissingPicture({2027, 7, "photos/07.jpg", "the file is empty"}),
            "2027-07 photos/07.jpg: the file is empty");
}

}  // namespace
}  // namespace hiyomi

int main(int argc, char** argv) {
  // Must be created before the tests run and live until they end, since fonts and pixmaps depend
  // on it. It also takes Qt's own options out of argv before GoogleTest reads the rest.
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
