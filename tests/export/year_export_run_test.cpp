#include "export/year_export_run.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "export/year_export.h"
#include "page/cover_page.h"
#include "file_size_limit.h"
#include "killed_replace.h"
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

  // An earlier set of twelve pages and their print images, each file its
  // own bytes.
  void LeaveEarlierSet() {
    for (int month = 1; month <= 12; ++month) {
      WriteBytes(folder / ("Html/" + testing::PageName(month)), testing::PageBytes('o', month));
      WriteBytes(folder / ("Html/" + PrintImageName(month)), testing::PageBytes('p', month));
    }
  }

  // The earlier set whole, but for a page whose name a folder took.
  void ExpectTheEarlierSetAlone(int blocked = 0) const {
    for (int month = 1; month <= 12; ++month) {
      if (month != blocked) {
        EXPECT_EQ(ReadBytes(folder / ("Html/" + testing::PageName(month))), testing::PageBytes('o', month)) << month;
      }
      EXPECT_EQ(ReadBytes(folder / ("Html/" + PrintImageName(month))), testing::PageBytes('p', month)) << month;
    }
    EXPECT_EQ(FolderEntries(folder / "Html").size(), 24u);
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

// A cover the layout no longer has leaves with the earlier set, so the
// print page does not show it.
TEST_F(YearExportRunTest, ACoverOfAnEarlierRunGoesWhenTheLayoutHasNone) {
  WriteBytes(folder / "Html/Image00.bmp", testing::PageBytes('o', 0));
  WriteBytes(folder / ("Html/" + PrintImageName(kCoverPage)), testing::PageBytes('p', 0));
  run.StartYearExport();
  RunToEnd();
  EXPECT_FALSE(std::filesystem::exists(folder / "Html/Image00.bmp"));
  EXPECT_FALSE(std::filesystem::exists(folder / ("Html/" + PrintImageName(kCoverPage))));
  EXPECT_EQ(FolderEntries(folder / "Html").size(), 24u);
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
  // Saved under a temporary name, the page replaces the earlier one when
  // the run ends.
  EXPECT_TRUE(Image(1).isNull());
  RunToEnd();
  EXPECT_FALSE(Image(1).isNull());
}

TEST_F(YearExportRunTest, YearIsTakenAtEachLayOut) {
  run.StartYearExport();
  for (int step = 1; step <= 6; ++step) {
    if (step == 4) window.settingsYear = 2010;
    run.ExportTick();
  }
  RunToEnd();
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

// A month without a page leaves the whole earlier set, and no print page
// is opened on a set that would lack it.
TEST_F(YearExportRunTest, MissingCaptureLeavesTheEarlierSetAndOpensNoPrintPage) {
  LeaveEarlierSet();
  window.failingCaptures = {3};

  ASSERT_EQ(run.StartYearExport(), std::nullopt);
  EXPECT_EQ(RunToEnd(), 36);

  ExpectTheEarlierSetAlone();
  EXPECT_TRUE(window.opened.empty());
  ASSERT_EQ(window.outcomes.size(), 1u);
  EXPECT_EQ(FailedPaths(window.outcomes[0]), std::vector<std::string>{folder / "Html/Image03.bmp"});
  EXPECT_TRUE(window.outcomes[0].earlierImagesKept);
  EXPECT_FALSE(window.outcomes[0].complete());
}

struct RunFailureCase {
  const char* what;
  int folderInPlaceOf;   // the month whose page's name a folder takes, or 0
  rlim_t fileSizeLimit;  // the largest file the run may write, or 0 for no limit
  const char* failedFile;
  const char* reason;
};

void PrintTo(const RunFailureCase& c, std::ostream* out) { *out << c.what; }

class YearExportRunFailure : public YearExportRunTest, public ::testing::WithParamInterface<RunFailureCase> {};

// An image that cannot be written, in the middle of the run or on a full
// disk, leaves every file of the earlier set as it was, opens no print
// page and names the file with the system's reason.
TEST_P(YearExportRunFailure, LeavesTheEarlierSetAndOpensNoPrintPage) {
  const RunFailureCase& c = GetParam();
  LeaveEarlierSet();
  const std::filesystem::path blocked = folder / ("Html/" + testing::PageName(c.folderInPlaceOf));
  if (c.folderInPlaceOf != 0) {
    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);
  }

  ASSERT_EQ(run.StartYearExport(), std::nullopt);
  {
    std::optional<testing::FileSizeLimit> limit;
    if (c.fileSizeLimit != 0) limit.emplace(c.fileSizeLimit);
    RunToEnd();
  }

  ExpectTheEarlierSetAlone(c.folderInPlaceOf);
  EXPECT_TRUE(window.opened.empty());
  ASSERT_EQ(window.outcomes.size(), 1u);
  const RunOutcome& outcome = window.outcomes[0];
  ASSERT_FALSE(outcome.failedImages.empty());
  EXPECT_EQ(outcome.failedImages[0].path, folder / c.failedFile);
  EXPECT_NE(outcome.failedImages[0].reason.find(c.reason), std::string::npos) << outcome.failedImages[0].reason;
  EXPECT_TRUE(outcome.earlierImagesKept);
  EXPECT_FALSE(outcome.printPageOpened);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, YearExportRunFailure,
    ::testing::Values(RunFailureCase{"AFolderInPlaceOfMay", 5, 0, "Html/Image05.bmp", "not a regular file"},
                      RunFailureCase{"AFullDisk", 0, 4096, "Html/Image01.bmp", "File too large"}),
    [](const ::testing::TestParamInfo<RunFailureCase>& info) { return std::string(info.param.what); });

// While a run writes into Html, a second run and an export are refused; the
// run's set then replaces the earlier one whole, and Html is free again.
TEST_F(YearExportRunTest, WhileARunHoldsHtmlASecondRunAndAnExportAreRefused) {
  LeaveEarlierSet();
  ASSERT_EQ(run.StartYearExport(), std::nullopt);
  for (int step = 1; step <= 9; ++step) run.ExportTick();

  FakeWindow otherWindow;
  YearExportRun second(otherWindow, folder.path().string());
  const std::optional<std::string> refusal = second.StartYearExport();
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->find("another run"), std::string::npos) << *refusal;
  const YearExportResult exported = ExportYear(window.settings, folder.path().string(), 2007, ExportFormat::Bmp);
  EXPECT_FALSE(exported.ok);
  EXPECT_NE(exported.error.find("another run"), std::string::npos) << exported.error;
  EXPECT_EQ(ReadBytes(folder / "Html/Image01.bmp"), testing::PageBytes('o', 1));

  RunToEnd();
  ASSERT_EQ(window.outcomes.size(), 1u);
  EXPECT_TRUE(window.outcomes[0].complete());
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(Image(month).pixel(0, 0), PageColour(2007, month)) << month;
  EXPECT_EQ(FolderEntries(folder / "Html").size(), 24u);
  EXPECT_EQ(second.StartYearExport(), std::nullopt);
}

// A run killed among its renames left a journal: the next run completes
// that set before its first step.
TEST_F(YearExportRunTest, AKilledRunsSetIsCompletedWhenTheNextRunStarts) {
  testing::LeaveKilledReplace(folder / "Html", 5);

  ASSERT_EQ(run.StartYearExport(), std::nullopt);

  EXPECT_TRUE(testing::HoldsTheNewSetAlone(folder / "Html", {".hiyomi-lock"}))
      << ::testing::PrintToString(FolderEntries(folder / "Html"));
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

TEST_F(YearExportRunTest, WithoutAnHtmlFolderTheRunDoesNotStartAndSaysWhy) {
  std::filesystem::remove(folder / "Html");
  EXPECT_FALSE(run.imageFolderExists());

  const std::optional<std::string> refusal = run.StartYearExport();

  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->find(folder / "Html"), std::string::npos) << *refusal;
  EXPECT_NE(refusal->find("No such file or directory"), std::string::npos) << *refusal;
  EXPECT_EQ(run.ExportCounter(), 0);
  EXPECT_FALSE(run.ExportTick());
  EXPECT_TRUE(window.log.empty());
  EXPECT_TRUE(window.opened.empty());
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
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
