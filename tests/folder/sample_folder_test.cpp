/*
 * Checks the search for the sample and its copying into a calendar folder, on real files that are
 * laid out anew for each test. FindSampleFolder gets from the program's folder to the sample, and
 * PrepareCalendarFolder fills a missing or empty folder from it and answers with a
 * FolderReadiness. The tests look at the disk as well as at the answer, since a folder with
 * content must stay as it was and a failed copy must leave no trace.
 */
#include "folder/sample_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace hiyomi {
namespace {

// Parent folders are made first, as QFile creates only the file itself. A failed ASSERT leaves
// just this helper: the test is marked as failed but runs on. The destructor of QFile closes the
// file and so writes out what is buffered.
void WriteFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// A file that cannot be opened reads as empty. A missing copy still shows in the comparisons
// below, because the sample files they use all have content.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An installed layout: bin/ and share/hiyomi with a small sample, plus
// files a calendar folder does not receive.
class SampleFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    const QString share = sample();
    WriteFile(share + "/config/1-rows.cfg", "[Month]\r\nLeft=1\r\n");
    WriteFile(share + "/config/2-枠線.cfg", "[Month]\r\nLeft=2\r\n");
    WriteFile(share + "/pictures/month01.jpg", "jpeg");
    WriteFile(share + "/Html/print01.html", "<html>");
    WriteFile(share + "/Html/print01.css", "body{}");
    WriteFile(share + "/Html/Image01.bmp", "an old export");
    WriteFile(share + "/anniversaries.txt", "01-01\tNew year");
    WriteFile(share + "/family.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    WriteFile(share + "/manual.html", "<html>manual");
    WriteFile(share + "/manual/window.png", "png");
    WriteFile(share + "/manual/take-screenshots.sh", "#!/bin/sh");
    QDir(root_.path()).mkpath("bin");
  }
  QString sample() const { return root_.path() + "/share/hiyomi"; }
  QString path(const QString& name) const { return root_.path() + "/" + name; }

  QTemporaryDir root_;
};

TEST_F(SampleFolderTest, FindsTheInstalledSampleOrTheSourceTreesOne) {
  EXPECT_EQ(FindSampleFolder(path("bin")), sample());
  // An empty config/ is enough for src/sample to be found from src/build, its neighbour.
  ASSERT_TRUE(QDir(root_.path()).mkpath("src/sample/config"));
  ASSERT_TRUE(QDir(root_.path()).mkpath("src/build"));
  EXPECT_EQ(FindSampleFolder(path("src/build")), path("src/sample"));
  EXPECT_EQ(FindSampleFolder(path("nowhere/bin")), QString());
}

TEST_F(SampleFolderTest, AMissingFolderReceivesTheSample) {
  // Documents does not exist yet, so the parent has to be made along with the folder.
  const QString folder = path("Documents/Hiyomi");
  ASSERT_EQ(PrepareCalendarFolder(folder, sample()), FolderReadiness::Filled);
  for (const char* file : {"config/1-rows.cfg", "config/2-枠線.cfg", "pictures/month01.jpg",
                           "anniversaries.txt", "family.ics", "Html/print01.html", "Html/print01.css",
                           "manual.html", "manual/window.png"}) {
    EXPECT_EQ(ReadFile(folder + "/" + file), ReadFile(sample() + "/" + file)) << file;
  }
  EXPECT_FALSE(QFileInfo::exists(folder + "/Html/Image01.bmp"));
  EXPECT_FALSE(QFileInfo::exists(folder + "/manual/take-screenshots.sh"));
  // Hidden entries are listed too, so a temporary copy whose name starts with a dot would be seen.
  EXPECT_EQ(QDir(path("Documents")).entryList(QDir::AllEntries | QDir::Hidden |
                                              QDir::NoDotAndDotDot),
            QStringList{"Hiyomi"})
      << "nothing of the copy is left beside it";
}

TEST_F(SampleFolderTest, AnEmptyFolderIsFilledAndAFolderWithAnythingIsLeftAlone) {
  ASSERT_TRUE(QDir(root_.path()).mkpath("empty"));
  EXPECT_EQ(PrepareCalendarFolder(path("empty"), sample()), FolderReadiness::Filled);
  EXPECT_TRUE(QFileInfo::exists(path("empty/config/1-rows.cfg")));

  // One file is enough for Ready, whether it belongs to a calendar or not. The folder mine lacks
  // the second layout and does not receive it: a partly filled folder is not completed.
  WriteFile(path("mine/config/1-rows.cfg"), "my own layout");
  WriteFile(path("other/notes.txt"), "not a calendar");
  EXPECT_EQ(PrepareCalendarFolder(path("mine"), sample()), FolderReadiness::Ready);
  EXPECT_EQ(PrepareCalendarFolder(path("other"), sample()), FolderReadiness::Ready);
  EXPECT_EQ(ReadFile(path("mine/config/1-rows.cfg")), "my own layout");
  EXPECT_FALSE(QFileInfo::exists(path("mine/config/2-枠線.cfg")));
  EXPECT_FALSE(QFileInfo::exists(path("other/config")));
}

TEST_F(SampleFolderTest, AnEmptyFolderBehindALinkIsFilledWhereItPoints) {
  ASSERT_TRUE(QDir(root_.path()).mkpath("disk/calendar"));
  // A copy moved into place under the link's own name would replace the link, so the test wants
  // both: the link still there and the files in disk/calendar.
  ASSERT_TRUE(QFile::link(path("disk/calendar"), path("link")));
  EXPECT_EQ(PrepareCalendarFolder(path("link"), sample()), FolderReadiness::Filled);
  EXPECT_TRUE(QFileInfo(path("link")).isSymLink());
  EXPECT_TRUE(QFileInfo::exists(path("disk/calendar/config/1-rows.cfg")));
}

TEST_F(SampleFolderTest, FailuresLeaveNothingBehind) {
  WriteFile(path("a-file"), "x");
  EXPECT_EQ(PrepareCalendarFolder(path("a-file"), sample()), FolderReadiness::NotAFolder);
  EXPECT_EQ(PrepareCalendarFolder(path("new"), QString()), FolderReadiness::NoSample);
  EXPECT_FALSE(QFileInfo::exists(path("new")));

  // A sample without its print page cannot make a whole calendar folder.
  ASSERT_TRUE(QFile::remove(sample() + "/Html/print01.css"));
  // Made beforehand, so that finding it empty afterwards rules out both new itself and a half-made
  // copy beside it.
  ASSERT_TRUE(QDir(root_.path()).mkpath("parent"));
  EXPECT_EQ(PrepareCalendarFolder(path("parent/new"), sample()), FolderReadiness::CannotWrite);
  EXPECT_TRUE(QDir(path("parent")).isEmpty(QDir::AllEntries | QDir::Hidden |
                                          QDir::NoDotAndDotDot));
}

}  // namespace
}  // namespace hiyomi
