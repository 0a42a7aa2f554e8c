#include "year_export_run.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "bitmap_file.h"
#include "dib_packer.h"
#include "layout/message_text.h"
#include "output_set.h"
#include "page/cover_page.h"

namespace hiyomi {

namespace {

enum Phase { SavePhase = 0, LayOutPhase = 1, CapturePhase = 2 };

// Marks a tick as running for as long as it lasts, also when it ends early.
class TickGuard {
 public:
  explicit TickGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~TickGuard() { flag_ = false; }
  TickGuard(const TickGuard&) = delete;
  TickGuard& operator=(const TickGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

YearExportRun::YearExportRun(ExportWindow& window, std::string appDir)
    : window_(window), appDir_(std::move(appDir)) {
  if (!appDir_.empty() && appDir_.back() != '/') appDir_ += '/';
}

YearExportRun::~YearExportRun() = default;

std::optional<std::string> YearExportRun::StartYearExport() {
  if (counter_ == 0) {
    std::string error;
    folderLock_ = ClaimOutputFolder(imageFolder(), error);
    if (!folderLock_) return error;
  }
  window_.showDisplayTest();
  pages_ = CalendarPages(window_.layoutSettings());
  counter_ = 1;
  ++run_;
  pageFailures_ = MonthFailures{};
  pageFiles_ = MonthFiles{};
  const std::lock_guard lock(printFailuresMutex_);
  printRun_ = run_;
  printFailures_ = MonthFailures{};
  printFiles_ = MonthFiles{};
  return std::nullopt;
}

bool YearExportRun::ExportTick() {
  if (counter_ == 0 || inTick_) return false;
  if (counter_ > steps()) {
    if (!printWorker_.idle()) return false;
    finish();
    return true;
  }
  TickGuard guard(inTick_);

  switch (counter_ % 3) {
    case LayOutPhase:
      layOutMonth();
      break;
    case CapturePhase:
      capturePage();
      break;
    case SavePhase:
      SaveCapturedPage();
      break;
  }

  ++counter_;
  if (counter_ > steps() && printWorker_.idle()) finish();
  return true;
}

void YearExportRun::layOutMonth() {
  window_.takeSettings();
  composedYear_ = window_.year();
  window_.composePage(composedYear_, pages_[counter_ / 3]);
  handOver_.clear();
}

void YearExportRun::capturePage() {
  if (std::optional<PackedDib> dib = PackDib(window_.capturePage())) handOver_.put(std::move(*dib));
}

// The images written, in page order (each page's image, then its print
// image); the failures of the run go into outcome.
std::vector<StagedFile> YearExportRun::takeWrittenImages(RunOutcome& outcome) {
  std::vector<StagedFile> images;
  const std::lock_guard lock(printFailuresMutex_);
  for (const int page : pages_) {
    for (const MonthFailures* failures : {&pageFailures_, &printFailures_}) {
      const std::vector<FailedImage>& ofMonth = (*failures)[page];
      outcome.failedImages.insert(outcome.failedImages.end(), ofMonth.begin(), ofMonth.end());
    }
    for (MonthFiles* files : {&pageFiles_, &printFiles_}) {
      if ((*files)[page]) images.push_back(std::move(*(*files)[page]));
      (*files)[page].reset();
    }
  }
  return images;
}

// A cover left by an earlier run goes with the new set when the layout has
// no cover any more, so that the print page shows none.
std::vector<std::string> YearExportRun::earlierCover() const {
  if (pages_.front() == kCoverPage) return {};
  return {imagePath(kCoverPage), printImagePath(kCoverPage)};
}

void YearExportRun::replaceImages(std::vector<StagedFile>& images, RunOutcome& outcome) {
  OutputSetResult replaced = ReplaceOutputSet(imageFolder(), images, earlierCover());
  if (replaced.ok) return;
  outcome.failedImages.push_back({std::move(replaced.failedPath), std::move(replaced.error)});
  outcome.earlierImagesKept = replaced.replaced.empty();
}

// The images replace the earlier set only when every one of them was
// written; the print page opens only then.
void YearExportRun::finish() {
  counter_ = 0;
  RunOutcome outcome;
  std::vector<StagedFile> images = takeWrittenImages(outcome);
  if (outcome.failedImages.empty()) replaceImages(images, outcome);
  images.clear();
  folderLock_.reset();
  outcome.printPageOpened = outcome.failedImages.empty() && window_.openDocument(printPagePath());
  window_.reportRunEnd(outcome);
}

void YearExportRun::SaveCapturedPage() {
  const int number = pages_[counter_ / 3 - 1];
  const std::string path = imagePath(number);
  if (!handOver_.hasImage()) {
    pageFailures_[number].push_back({path, MessageText("Message", "the page could not be captured")});
    return;
  }
  StagedFile written = StageBitmapFile(path, *handOver_.dib());
  if (written.written().ok) {
    pageFiles_[number] = std::move(written);
  } else {
    pageFailures_[number].push_back({path, written.written().error});
  }
  queuePrintImage(number);
}

// The worker draws the month at print resolution from the layout as it was
// composed, while the window goes on with the next month.
void YearExportRun::queuePrintImage(int number) {
  printWorker_.post([this, path = printImagePath(number), settings = window_.layoutSettings(),
                     year = composedYear_, number, run = run_] {
    StagedFile printed = printImages_.Stage(path, settings, year, number);
    const std::lock_guard lock(printFailuresMutex_);
    if (run != printRun_) return;
    if (printed.written().ok) {
      printFiles_[number] = std::move(printed);
    } else {
      printFailures_[number].push_back({path, printed.written().error});
    }
  });
}

std::string YearExportRun::imagePath(int number) const {
  char name[32];
  std::snprintf(name, sizeof name, "Html/Image%02d.bmp", number);
  return appDir_ + name;
}

std::string YearExportRun::printImagePath(int number) const { return appDir_ + "Html/" + PrintImageName(number); }

std::string YearExportRun::printPagePath() const { return appDir_ + "Html/print01.html"; }

std::string YearExportRun::imageFolder() const { return appDir_ + "Html"; }

bool YearExportRun::imageFolderExists() const {
  std::error_code error;
  return std::filesystem::is_directory(imageFolder(), error);
}

}  // namespace hiyomi
