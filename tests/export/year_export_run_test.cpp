#include "export/year_export_run.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "test_files.h"
#include "test_layout.h"

namespace hiyomi {
namespace {

using testing::FolderEntries;
using testing::MakeWorkingFolder;
using testing::MonthColour;
using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

// The colour that the fake page shows for month (1..12) of year.
QRgb PageColour(int year, int month) { return qRgb(month * 20, year % 256, 7); }

// Records what the run asks of the windows and shows a one-colour page for
// the month last composed.
class FakeWindow : public ExportWindow {
 public:
  void showDisplayTest() override {
    log.push_back("display-test");
    composed = {2007, 1};
  }
  void takeSettings() override {
    log.push_back("take");
    if (duringTake) duringTake();
  }
  int year() const override { return settingsYear; }
  const LayoutSettings& layoutSettings() const override { return settings; }
  void composePage(int y, int m) override {
    log.push_back("compose " + std::to_string(y) + "/" + std::to_string(m));
    composed = {y, m};
  }
  QImage capturePage() override {
    log.push_back("capture");
    if (failingCaptures.count(composed.second)) return QImage();
    QImage page(455, 465, QImage::Format_RGB32);
    page.fill(PageColour(composed.first, composed.second));
    return page;
  }
  bool openDocument(const std::string& path) override {
    opened.push_back(path);
    return opens;
  }
  void reportRunEnd(const RunOutcome& outcome) override { outcomes.push_back(outcome); }

  int settingsYear = 2007;
  LayoutSettings settings;
  std::pair<int, int> composed{0, 0};
  std::set<int> failingCaptures;  // months whose capture gives nothing
  std::function<void()> duringTake;
  std::vector<std::string> log;
  std::vector<std::string> opened;
  bool opens = true;
  std::vector<RunOutcome> outcomes;
};

std::vector<std::string> FailedPaths(const RunOutcome& outcome) {
  std::vector<std::string> paths;
  for (const FailedImage& failed : outcome.failedImages) paths.push_back(failed.path);
  return paths;
}

class YearExportRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.settings = MakeWorkingFolder(pictureFolder.path());
    std::filesystem::create_directory(folder / "Html");
  }

  // Ticks until the run is idle again, as the window's timer does; returns
  // the number of steps taken, not counting the wait for the print images.
  int RunToEnd() {
    int steps = 0;
    while (run.ExportCounter() != 0) {
      const bool step = run.ExportCounter() <= YearExportRun::kSteps;
      if (!run.ExportTick()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      else if (step) ++steps;
    }
    return steps;
  }

  QImage Image(int number) const {
    char name[32];
    std::snprintf(name, sizeof name, "Html/Image%02d.bmp", number);
    return QImage(QString::fromStdString(folder / name));
  }

  TemporaryFolder pictureFolder;  // the layout's pictures, outside the working folder
  TemporaryFolder folder;
  FakeWindow window;
  YearExportRun run{window, folder.path().string()};
};

TEST_F(YearExportRunTest, IdleTickDoesNothing) {
  EXPECT_FALSE(run.ExportTick());
  EXPECT_EQ(run.ExportCounter(), 0);
  EXPECT_TRUE(window.log.empty());
  EXPECT_TRUE(window.opened.empty());
  EXPECT_EQ(FolderEntries(folder / "Html"), std::vector<std::string>{});
}

TEST_F(YearExportRunTest, FullRunWritesTwelveMonthsInOrderAndOpensThePrintPageOnce) {
  window.settingsYear = 2036;
  run.StartYearExport();
  EXPECT_EQ(window.log, std::vector<std::string>{"display-test"});
  EXPECT_EQ(run.ExportCounter(), 1);

  for (int step = 1; step <= 36; ++step) {
    ASSERT_EQ(run.ExportCounter(), step);
    EXPECT_TRUE(window.opened.empty()) << "before step " << step;
    ASSERT_TRUE(run.ExportTick());
  }
  // The print page opens once the print images are written.
  if (run.ExportCounter() != 0) {
    EXPECT_TRUE(window.opened.empty());
  }
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_EQ(window.opened, std::vector<std::string>{folder / "Html/print01.html"});
  for (int month = 1; month <= 12; ++month) {
    const QImage image = Image(month);
    ASSERT_FALSE(image.isNull()) << month;
    EXPECT_EQ(image.size(), QSize(455, 465));
    EXPECT_EQ(image.pixel(0, 0), PageColour(2036, month)) << month;
    EXPECT_EQ(image.pixel(454, 464), PageColour(2036, month)) << month;
  }
  EXPECT_EQ(FolderEntries(folder / "Html").size(), 24u);

  EXPECT_FALSE(run.ExportTick());
  EXPECT_EQ(window.opened.size(), 1u);
  ASSERT_EQ(window.outcomes.size(), 1u);
  EXPECT_TRUE(window.outcomes[0].complete());
}

// A layout with a cover lays it out first, as page 00, in three more steps.
TEST_F(YearExportRunTest, ACoverIsLaidOutFirstAsPageZero) {
  testing::SavePicture(pictureFolder / "cover.png", 100, 100, qRgb(10, 20, 30));
  window.settings.cover.pict = pictureFolder / "cover.png";
  run.StartYearExport();
  EXPECT_EQ(run.pages(), 13);
  for (int step = 1; step <= 39; ++step) {
    ASSERT_EQ(run.ExportCounter(), step);
    ASSERT_TRUE(run.ExportTick());
  }
  RunToEnd();
  EXPECT_EQ(window.log[2], "compose 2007/0");
  EXPECT_EQ(window.log[5], "compose 2007/1");
  for (int page = 0; page <= 12; ++page) EXPECT_EQ(Image(page).pixel(0, 0), PageColour(2007, page)) << page;
  EXPECT_TRUE(std::filesystem::exists(folder / "Html/Image00-print.png"));
  EXPECT_EQ(FolderEntries(folder / "Html").size(), 26u);
  EXPECT_EQ(window.opened.size(), 1u);
}

TEST_F(YearExportRunTest, EachSaveAlsoWritesTheMonthsPrintImageAt300Dpi) {
  run.StartYearExport();
  EXPECT_EQ(RunToEnd(), 36);

  for (int month = 1; month <= 12; ++month) {
    char name[32];
    std::snprintf(name, sizeof name, "Html/Image%02d-print.png", month);
    const QImage image(QString::fromStdString(folder / name));
    ASSERT_FALSE(image.isNull()) << month;
    EXPECT_EQ(image.size(), QSize(1422, 1453)) << month;
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300, 0.5) << month;
    EXPECT_EQ(image.pixel(20, 20), MonthColour(month)) << month;
  }
}

TEST_F(YearExportRunTest, PrintImagesFollowTheBitmapsIntoTheWorkingFolder) {
  EXPECT_EQ(YearExportRun(window, "/home/user/cal").printImagePath(7), "/home/user/cal/Html/Image07-print.png");
}

TEST_F(YearExportRunTest, EachMonthTakesLaysOutCapturesInThatOrder) {
  run.StartYearExport();
  window.log.clear();
  run.ExportTick();
  run.ExportTick();
  run.ExportTick();
  run.ExportTick();

  const std::vector<std::string> expected = {"take", "compose 2007/1",   // step 1
                                             "capture",                  // step 2
                                                                         // step 3 saves
                                             "take", "compose 2007/2"};  // step 4
  EXPECT_EQ(window.log, expected);
  EXPECT_FALSE(Image(1).isNull());
}

TEST_F(YearExportRunTest, YearIsTakenAtEachLayOut) {
  run.StartYearExport();
  for (int step = 1; step <= 6; ++step) {
    if (step == 4) window.settingsYear = 2010;
    run.ExportTick();
  }
  EXPECT_EQ(Image(1).pixel(0, 0), PageColour(2007, 1));
  EXPECT_EQ(Image(2).pixel(0, 0), PageColour(2010, 2));
}

TEST_F(YearExportRunTest, StartDuringARunBeginsAgainAtJanuary) {
  run.StartYearExport();
  while (run.ExportCounter() != 20) run.ExportTick();
  window.log.clear();

  run.StartYearExport();
  EXPECT_EQ(run.ExportCounter(), 1);
  run.ExportTick();

  EXPECT_EQ(window.log[0], "display-test");
  EXPECT_EQ(window.log[2], "compose 2007/1");
  EXPECT_EQ(RunToEnd(), 35);
  EXPECT_EQ(window.opened.size(), 1u);
}

TEST_F(YearExportRunTest, MissingCaptureLeavesTheEarlierFileAndSavesNoOtherMonth) {
  const std::vector<std::uint8_t> earlier = {'B', 'M', 'o', 'l', 'd'};
  WriteBytes(folder / "Html/Image03.bmp", earlier);
  window.failingCaptures = {3};

  run.StartYearExport();
  EXPECT_EQ(RunToEnd(), 36);

  EXPECT_EQ(ReadBytes(folder / "Html/Image03.bmp"), earlier);
  EXPECT_FALSE(std::filesystem::exists(folder / "Html/Image03-print.png"));
  EXPECT_EQ(Image(2).pixel(0, 0), PageColour(2007, 2));
  EXPECT_EQ(Image(4).pixel(0, 0), PageColour(2007, 4));
  EXPECT_EQ(FolderEntries(folder / "Html").size(), 23u);
  EXPECT_EQ(window.opened.size(), 1u);
  ASSERT_EQ(window.outcomes.size(), 1u);
  EXPECT_EQ(FailedPaths(window.outcomes[0]), std::vector<std::string>{folder / "Html/Image03.bmp"});
  EXPECT_FALSE(window.outcomes[0].complete());
}

TEST_F(YearExportRunTest, HandOverIsEmptiedAtLayOutAndFilledAtCapture) {
  run.StartYearExport();
  run.ExportTick();
  EXPECT_FALSE(run.handOver().hasImage());
  run.ExportTick();
  EXPECT_TRUE(run.handOver().hasImage());
  run.ExportTick();
  EXPECT_TRUE(run.handOver().hasImage());
  run.ExportTick();
  EXPECT_FALSE(run.handOver().hasImage());
}

TEST_F(YearExportRunTest, WithoutAnHtmlFolderTheRunCompletesAndReportsEveryImageOnce) {
  std::filesystem::remove(folder / "Html");
  EXPECT_FALSE(run.imageFolderExists());
  run.StartYearExport();

  EXPECT_EQ(RunToEnd(), 36);

  EXPECT_EQ(window.opened, std::vector<std::string>{folder / "Html/print01.html"});
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
  ASSERT_EQ(window.outcomes.size(), 1u);
  const RunOutcome& outcome = window.outcomes[0];
  ASSERT_EQ(outcome.failedImages.size(), 24u);  // each month's BMP and print image
  EXPECT_EQ(outcome.failedImages[0].path, folder / "Html/Image01.bmp");
  EXPECT_NE(outcome.failedImages[0].reason.find("No such file or directory"), std::string::npos)
      << outcome.failedImages[0].reason;
  EXPECT_EQ(outcome.failedImages[1].path, folder / "Html/Image01-print.png");
  EXPECT_EQ(outcome.failedImages[22].path, folder / "Html/Image12.bmp");
}

TEST_F(YearExportRunTest, APrintPageTheDesktopRefusedIsNotReportedAsOpened) {
  window.opens = false;
  EXPECT_TRUE(run.imageFolderExists());
  run.StartYearExport();
  RunToEnd();
  ASSERT_EQ(window.outcomes.size(), 1u);
  EXPECT_TRUE(window.outcomes[0].failedImages.empty());
  EXPECT_FALSE(window.outcomes[0].printPageOpened);
  EXPECT_FALSE(window.outcomes[0].complete());
}

TEST_F(YearExportRunTest, ANewRunForgetsTheFailuresOfTheLastOne) {
  window.failingCaptures = {5};
  run.StartYearExport();
  RunToEnd();
  window.failingCaptures.clear();
  run.StartYearExport();
  RunToEnd();
  ASSERT_EQ(window.outcomes.size(), 2u);
  EXPECT_EQ(window.outcomes[0].failedImages.size(), 1u);
  EXPECT_TRUE(window.outcomes[1].complete());
}

TEST_F(YearExportRunTest, TickInsideAnEarlierTickDoesNothing) {
  std::vector<bool> nestedResults;
  std::vector<int> countersInside;
  window.duringTake = [&] {
    // A message box of the take runs a nested loop in which ticks arrive.
    nestedResults.push_back(run.ExportTick());
    nestedResults.push_back(run.ExportTick());
    countersInside.push_back(run.ExportCounter());
  };

  run.StartYearExport();
  EXPECT_EQ(RunToEnd(), 36);

  EXPECT_EQ(nestedResults, std::vector<bool>(24, false));
  EXPECT_EQ(countersInside, (std::vector<int>{1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34}));
  EXPECT_EQ(FolderEntries(folder / "Html").size(), 24u);
  EXPECT_EQ(window.opened.size(), 1u);

  window.duringTake = nullptr;
  run.StartYearExport();
  EXPECT_TRUE(run.ExportTick());
}

TEST_F(YearExportRunTest, PrintPagePathFollowsTheWorkingFolder) {
  FakeWindow other;
  EXPECT_EQ(YearExportRun(other, "/home/user/cal/").printPagePath(), "/home/user/cal/Html/print01.html");
  EXPECT_EQ(YearExportRun(other, "/home/user/cal").imagePath(12), "/home/user/cal/Html/Image12.bmp");
  EXPECT_EQ(YearExportRun(other, "").imagePath(1), "Html/Image01.bmp");
}

}  // namespace
}  // namespace hiyomi

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
