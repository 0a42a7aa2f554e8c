#include "year_export_run.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "bitmap_file.h"
#include "dib_packer.h"
#include "layout/message_text.h"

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

YearExportRun::YearExportRun(ExportWindow& window, std::string appDir) : window_(window), appDir_(std::move(appDir)) {
  if (!appDir_.empty() && appDir_.back() != '/') appDir_ += '/';
}

void YearExportRun::StartYearExport() {
  window_.runDisplayTest();
  counter_ = 1;
  outcome_ = RunOutcome{};
}

bool YearExportRun::ExportTick() {
  if (counter_ == 0 || inTick_) return false;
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
  if (counter_ > kSteps) finish();
  return true;
}

void YearExportRun::layOutMonth() {
  window_.takeSettings();
  composedYear_ = window_.year();
  window_.composePage(composedYear_, counter_ / 3 + 1);
  window_.hidePage();
  window_.pause(kLayOutPauseMs);
  window_.showPage();
  window_.pause(kLayOutPauseMs);
  handOver_.clear();
  window_.activatePage();
}

void YearExportRun::capturePage() {
  window_.activatePage();
  if (std::optional<PackedDib> dib = PackDib(window_.capturePage())) handOver_.put(std::move(*dib));
}

void YearExportRun::finish() {
  counter_ = 0;
  outcome_.printPageOpened = window_.openDocument(printPagePath());
  window_.reportRunEnd(outcome_);
}

void YearExportRun::SaveCapturedPage() {
  const int number = counter_ / 3;
  const std::string path = imagePath(number);
  if (!handOver_.hasImage()) {
    outcome_.failedImages.push_back({path, MessageText("Message", "the page could not be captured")});
    return;
  }
  const FileWriteResult written = StoreBitmapFile(path, *handOver_.dib());
  if (!written.ok) outcome_.failedImages.push_back({path, written.error});
  const std::string printPath = printImagePath(number);
  const FileWriteResult printed =
      printImages_.Write(printPath, window_.layoutSettings(), composedYear_, number);
  if (!printed.ok) outcome_.failedImages.push_back({printPath, printed.error});
}

void YearExportRun::PageBlinkTest() {
  window_.pause(kBlinkPauseMs);
  window_.hidePage();
  window_.pause(kBlinkPauseMs);
  window_.showPage();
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
