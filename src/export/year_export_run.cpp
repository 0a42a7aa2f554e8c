#include "year_export_run.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "bitmap_file.h"
#include "dib_packer.h"
#include "layout/message_text.h"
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

void YearExportRun::StartYearExport() {
  window_.showDisplayTest();
  pages_ = CalendarPages(window_.layoutSettings());
  counter_ = 1;
  ++run_;
  pageFailures_ = MonthFailures{};
  const std::lock_guard lock(printFailuresMutex_);
  printRun_ = run_;
  printFailures_ = MonthFailures{};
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

void YearExportRun::finish() {
  counter_ = 0;
  RunOutcome outcome;
  {
    const std::lock_guard lock(printFailuresMutex_);
    for (const int page : pages_) {
      for (const MonthFailures* failures : {&pageFailures_, &printFailures_}) {
        const std::vector<FailedImage>& ofMonth = (*failures)[page];
        outcome.failedImages.insert(outcome.failedImages.end(), ofMonth.begin(), ofMonth.end());
      }
    }
  }
  outcome.printPageOpened = window_.openDocument(printPagePath());
  window_.reportRunEnd(outcome);
}

void YearExportRun::SaveCapturedPage() {
  const int number = pages_[counter_ / 3 - 1];
  const std::string path = imagePath(number);
  if (!handOver_.hasImage()) {
    pageFailures_[number].push_back({path, MessageText("Message", "the page could not be captured")});
    return;
  }
  const FileWriteResult written = StoreBitmapFile(path, *handOver_.dib());
  if (!written.ok) pageFailures_[number].push_back({path, written.error});
  queuePrintImage(number);
}

// The worker draws the month at print resolution from the layout as it was
// composed, while the window goes on with the next month.
void YearExportRun::queuePrintImage(int number) {
  printWorker_.post([this, path = printImagePath(number), settings = window_.layoutSettings(),
                     year = composedYear_, number, run = run_] {
    const FileWriteResult printed = printImages_.Write(path, settings, year, number);
    if (printed.ok) return;
    const std::lock_guard lock(printFailuresMutex_);
    if (run == printRun_) printFailures_[number].push_back({path, printed.error});
  });
}

std::string YearExportRun::imagePath(int number) const {
  char name[32];
  std::snprintf(name, sizeof name, "Html/Image%02d.bmp", number);
  return appDir_ + name;
}

std::string YearExportRun::printImagePath(int number) const { return appDir_ + "Html/" + PrintImageName(number); }

std::string YearExportRun::printPagePath() const { return appDir_ + "Html/print01.html"; }

bool YearExportRun::imageFolderExists() const {
  std::error_code error;
  return std::filesystem::is_directory(appDir_ + "Html", error);
}

}  // namespace hiyomi
