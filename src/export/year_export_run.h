#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "export_window.h"
#include "layout/file_replace.h"
#include "output_lock.h"
#include "page_hand_over.h"
#include "print_image.h"
#include "run_outcome.h"
#include "serial_worker.h"

namespace hiyomi {

// The print run: on every tick of the window's timer one step, three steps
// per page (lay out, capture, save) for the cover, when the layout has one,
// and the twelve months of the year, then the print page is opened. The months' print images are drawn on a
// worker thread, so no step keeps the window's thread for long. Each image
// is written under a temporary name; once all are written, they replace
// the earlier set together and the print page opens. A run with an image
// that could not be captured or written leaves the earlier set as it was
// and opens no print page. The run holds the lock of the Html folder from
// its start to its end.
class YearExportRun {
 public:
  // The steps of a year without a cover; a cover adds three ahead of them.
  static constexpr int kSteps = 36;

  // appDir: the working folder the images and the print page lie under,
  // with or without a closing "/"; empty means the current directory.
  YearExportRun(ExportWindow& window, std::string appDir);
  ~YearExportRun();

  // The print button: the display test, then step 1, also during a run.
  // Whether the run has a cover follows the layout the display test took.
  // A run that is not under way first takes the Html folder's lock and puts
  // right what a killed run left there; why it cannot, when it cannot (the
  // run does not start then).
  std::optional<std::string> StartYearExport();
  // Carries out the step the counter names and advances the counter; after
  // the last step, ends the run once the print images are written. Does
  // nothing when idle, while the print images are still being written, or
  // when an earlier tick is still running (inside a message box it opened).
  // True when a step was carried out or the run ended.
  bool ExportTick();
  // The save step: writes the handed-over page as the image of the current
  // file number, and has the month's print image for the print page drawn
  // beside it, both under temporary names; nothing when no page was
  // captured. A page that could not be captured or written is noted for the
  // report at the end of the run.
  void SaveCapturedPage();

  // 0 idle, else the step (1..36, 1..39 with a cover) that the next tick
  // carries out; one more while the run waits for its last print images.
  int ExportCounter() const { return counter_; }
  const PageHandOver& handOver() const { return handOver_; }
  // How many pages the run lays out: 12, or 13 with a cover.
  int pages() const { return static_cast<int>(pages_.size()); }

  // "Html/Image%02d.bmp" of page `number` (00 the cover) under the working
  // folder.
  std::string imagePath(int number) const;
  // "Html/ImageNN-print.png" under the working folder.
  std::string printImagePath(int number) const;
  std::vector<std::string> earlierCover() const;
  // "Html/print01.html" under the working folder.
  std::string printPagePath() const;
  // "Html" under the working folder, where the images go.
  std::string imageFolder() const;
  // Whether the folder the images go to exists.
  bool imageFolderExists() const;

 private:
  // What went wrong with each page's images (by number, 0 the cover), in the
  // order they were written.
  using MonthFailures = std::array<std::vector<FailedImage>, 13>;
  // Each page's image, written and waiting for the end of the run.
  using MonthFiles = std::array<std::optional<StagedFile>, 13>;

  int steps() const { return 3 * static_cast<int>(pages_.size()); }
  void layOutMonth();
  void capturePage();
  void queuePrintImage(int number);
  std::vector<StagedFile> takeWrittenImages(RunOutcome& outcome);
  void replaceImages(std::vector<StagedFile>& images, RunOutcome& outcome);
  void finish();

  ExportWindow& window_;
  std::string appDir_;
  int counter_ = 0;
  std::vector<int> pages_;  // the run's pages in order: the cover (0), the months
  int composedYear_ = 0;
  bool inTick_ = false;
  PageHandOver handOver_;
  std::optional<OutputLock> folderLock_;
  MonthFailures pageFailures_;
  MonthFiles pageFiles_;
  // Written by the worker: the print images and their failures of run
  // number printRun_ (a run started anew drops the old run's images).
  std::mutex printFailuresMutex_;
  MonthFailures printFailures_;
  MonthFiles printFiles_;
  int run_ = 0;
  int printRun_ = 0;
  PrintImageMaker printImages_;  // used by the worker alone
  // Last, so that it finishes its tasks before the rest goes.
  SerialWorker printWorker_;
};

}  // namespace hiyomi
