/*
 * Writes calendar files into a folder, reads them for the year 2027 and looks up the labels of
 * single days. Problems and days come back in one result, so a file that fails must show up among
 * the problems without costing the days of the others.
 */
#include "page/ics_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <string>
#include <vector>

#include "page_test_support.h"

namespace hiyomi {
namespace {

using test::PictureFolder;

// Begins in 2015, so it appears in 2027 only if the yearly rule is applied. Its lines end in CRLF,
// those of the other files in LF.
const char kBirthday[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:1\r\nDTSTART;VALUE=DATE:20150210\r\n"
    "RRULE:FREQ=YEARLY\r\nSUMMARY:さくらの誕生日\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

TEST(ReadIcsFiles, TheDaysOfEveryFileInDateOrder) {
  PictureFolder folder;
  const std::string trip = folder.Write(
      "trip.ics",
      "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20270203T150000Z\nSUMMARY:旅行\nEND:VEVENT\nEND:VCALENDAR\n");
  const std::array<std::string, 2> paths = {folder.Write("family.ics", kBirthday), trip};
  const IcsDates dates = ReadIcsFiles(paths, 2027);
  EXPECT_TRUE(dates.problems.empty());
  ASSERT_EQ(dates.days.size(), 2u);
  // 15:00 UTC on the 3rd is the 4th in Japan.
  EXPECT_EQ(IcsLabelsOn(dates, 2, 4), std::vector<std::string>{"旅行"});
  EXPECT_EQ(IcsLabelsOn(dates, 2, 10), std::vector<std::string>{"さくらの誕生日"});
  EXPECT_TRUE(IcsLabelsOn(dates, 2, 3).empty());
}

// Each file that cannot be read gives one problem naming it, and the
// others are read all the same; a pipe is refused without waiting for a
// writer.
TEST(ReadIcsFiles, FilesThatCannotBeReadAreNamedWithTheReason) {
  PictureFolder folder;
  const std::string fifo = folder.path("pipe.ics");
  // Nothing ever opens the pipe for writing, so a plain blocking open would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // One byte above the limit, the smallest size that must be refused.
  const std::string large = folder.Write("large.ics", QByteArray(static_cast<int>(kMostIcsBytes) + 1, ' '));
  const std::string missing = folder.path("missing.ics");
  const std::string bad = folder.Write(
      "bad.ics", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:x\nDTSTART:2027XX01\nEND:VEVENT\nEND:VCALENDAR\n");
  const std::string good = folder.Write("family.ics", kBirthday);

  // The unreadable file comes first, so finding the birthday shows that reading went on after the
  // failure.
  for (const std::string& unreadable : {fifo, large, missing}) {
    const std::array<std::string, 2> paths = {unreadable, good};
    const IcsDates dates = ReadIcsFiles(paths, 2027);
    ASSERT_EQ(dates.problems.size(), 1u) << unreadable;
    EXPECT_NE(dates.problems[0].find(unreadable), std::string::npos) << dates.problems[0];
    EXPECT_EQ(IcsLabelsOn(dates, 2, 10), std::vector<std::string>{"さくらの誕生日"}) << unreadable;
  }
  // The empty path adds no problem of its own: two paths, one problem.
  const std::array<std::string, 2> paths = {bad, ""};
  const IcsDates dates = ReadIcsFiles(paths, 2027);
  ASSERT_EQ(dates.problems.size(), 1u);
  // DTSTART, whose month is not a number, is the fourth line of the file, counting from 1.
  EXPECT_NE(dates.problems[0].find(bad + ", line 4: "), std::string::npos) << dates.problems[0];
  EXPECT_TRUE(dates.days.empty());
}

}  // namespace
}  // namespace hiyomi
