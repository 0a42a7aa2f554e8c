/*
 * Checks how lines of dates and names become a list of anniversaries, how a date is looked up in
 * it, and what is reported for bad lines and unreadable files. Parsing never gives up on a bad
 * line: entries and problems are collected side by side. Reading a file adds its own failures and
 * puts the file's name before the problems of its lines.
 */
#include "page/anniversary_file.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "page_test_support.h"

namespace hiyomi {
namespace {

using test::PictureFolder;

TEST(AnniversaryFile, ReadsYearlyAndOneYearLines) {
  // The input opens with a byte order mark and mixes both line endings; the comment and the blank
  // line yield neither an entry nor a problem. 02-29 is accepted because without a year it cannot
  // be ruled out.
  const AnniversaryList list =
      ParseAnniversaries("\xEF\xBB\xBF# 家族の記念日\r\n05-10\t結婚記念日\tred\r\n\r\n2027-08-21\t花火大会\r\n02-29\t閏日\n");
  EXPECT_TRUE(list.problems.empty());
  ASSERT_EQ(list.entries.size(), 3u);
  // Year 0 marks an entry that returns every year, which is why 0000-01-01 is refused as a date
  // below.
  EXPECT_EQ(list.entries[0].year, 0);
  EXPECT_EQ(list.entries[0].month, 5);
  EXPECT_EQ(list.entries[0].day, 10);
  EXPECT_EQ(list.entries[0].label, "結婚記念日");
  EXPECT_TRUE(list.entries[0].red);
  EXPECT_EQ(list.entries[1].year, 2027);
  EXPECT_FALSE(list.entries[1].red);
  EXPECT_EQ(list.entries[2].label, "閏日");
}

// A bad line is skipped and named by its number; the good lines stay.
TEST(AnniversaryFile, BadLinesAreNamedAndSkipped) {
  struct Case {
    const char* line;
    const char* problem;
  };
  const Case cases[] = {
      {"05-10", "line 2: not of the form date, tab, name (and a tab and red)"},
      {"5-10\t誕生日", "line 2: \"5-10\" is not a date of the form MM-DD or YYYY-MM-DD"},
      {"13-01\t誕生日", "line 2: \"13-01\" is not a date of the form MM-DD or YYYY-MM-DD"},
      {"04-31\t誕生日", "line 2: \"04-31\" is not a date of the form MM-DD or YYYY-MM-DD"},
      {"2027-02-29\t誕生日", "line 2: \"2027-02-29\" is not a date of the form MM-DD or YYYY-MM-DD"},
      {"0000-01-01\t誕生日", "line 2: \"0000-01-01\" is not a date of the form MM-DD or YYYY-MM-DD"},
      {"05-10\t", "line 2: the name is empty"},
      {"05-10\t\xFF\xFE", "line 2: the name is not UTF-8 text"},
      {"05-10\t誕生日\tblue", "line 2: the third column may only hold red"},
      {"05-10\t誕生日\tred\textra", "line 2: not of the form date, tab, name (and a tab and red)"},
  };
  for (const Case& c : cases) {
    const AnniversaryList list = ParseAnniversaries(std::string("01-01\t元旦\n") + c.line + "\n12-31\t大晦日");
    ASSERT_EQ(list.problems.size(), 1u) << c.line;
    EXPECT_EQ(list.problems[0], c.problem);
    EXPECT_EQ(list.entries.size(), 2u) << c.line;
  }
}

TEST(AnniversaryFile, FindsTheAnniversariesOfADate) {
  const AnniversaryList list = ParseAnniversaries("05-10\tA\n2027-05-10\tB\n2028-05-10\tC\n05-11\tD\n");
  // A and B match, one yearly and one for 2027, and come in the order of the list; C has another
  // year and D another day. The pointers lead into the list, which must outlive them.
  const std::vector<const Anniversary*> found = AnniversariesOn(list, 2027, 5, 10);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->label, "A");
  EXPECT_EQ(found[1]->label, "B");
  EXPECT_TRUE(AnniversariesOn(list, 2027, 5, 12).empty());
}

TEST(AnniversaryFile, AFileThatCannotBeReadIsOneProblem) {
  PictureFolder folder;
  const AnniversaryList missing = ReadAnniversaryFile(folder.path("none.txt"));
  EXPECT_TRUE(missing.entries.empty());
  ASSERT_EQ(missing.problems.size(), 1u);
  EXPECT_EQ(missing.problems[0], "cannot read the anniversary file " + folder.path("none.txt"));

  // Neither a folder nor a pipe with no writer is waited on.
  QDir().mkpath(QString::fromStdString(folder.path("folder.txt")));
  // Opening a pipe for reading normally blocks until a writer appears, so a plain open would hang
  // the test here.
  ASSERT_EQ(::mkfifo(folder.path("pipe.txt").c_str(), 0600), 0);
  for (const char* name : {"folder.txt", "pipe.txt"}) {
    EXPECT_EQ(ReadAnniversaryFile(folder.path(name)).problems,
              std::vector<std::string>{"cannot read the anniversary file " + folder.path(name)});
  }

  // One byte over the limit of 1048576. The text is a single comment line, so its size is the only
  // thing to complain about.
  const std::string big = folder.Write("big.txt", QByteArray((1 << 20) + 1, '#'));
  EXPECT_EQ(ReadAnniversaryFile(big).problems, std::vector<std::string>{"the anniversary file " + big + " is larger than 1 MiB"});
}

TEST(AnniversaryFile, ProblemsOfAFileNameTheFile) {
  PictureFolder folder;
  const std::string path = folder.Write("days.txt", "01-01\t元旦\nbad\n");
  const AnniversaryList list = ReadAnniversaryFile(path);
  EXPECT_EQ(list.entries.size(), 1u);
  ASSERT_EQ(list.problems.size(), 1u);
  EXPECT_EQ(list.problems[0], "anniversary file " + path + ", line 2: not of the form date, tab, name (and a tab and red)");
}

}  // namespace
}  // namespace hiyomi
