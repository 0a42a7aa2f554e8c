#pragma once

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "export_window.h"
#include "page_hand_over.h"
#include "print_image.h"
#include "run_outcome.h"
#include "serial_worker.h"

namespace hiyomi {

// The print run: on every tick of the window's timer one step, three steps
// per month (lay out, capture, save) for the twelve months of the year,
// then the print page is opened. The months' print images are drawn on a
// worker thread, so no step keeps the window's thread for long; the print
// page opens once every image has been written.
class YearExportRun {
 public:
  static constexpr int kSteps = 36;

  // appDir: the working folder the images and the print page lie under,
  // with or without a closing "/"; empty means the current directory.
  YearExportRun(ExportWindow& window, std::string appDir);
  ~YearExportRun();

  // The print button: the display test, then step 1, also during a run.
  void StartYearExport();
  // Carries out the step the counter names and advances the counter; after
  // the last step, ends the run once the print images are written. Does
  // nothing when idle, while the print images are still being written, or
  // when an earlier tick is still running (inside a message box it opened).
  // True when a step was carried out or the run ended.
  bool ExportTick();
  // The save step: writes the handed-over page as the image of the current
  // file number, and has the month's print image for the print page drawn
  // beside it; nothing when no page was captured. A page that could not be
  // captured or written is noted for the report at the end of the run.
  void SaveCapturedPage();

  // 0 idle, else the step (1..36) that the next tick carries out; 37 while
  // the run waits for its last print images.
  int ExportCounter() const { return counter_; }
  const PageHandOver& handOver() const { return handOver_; }

  // "Html/Image%02d.bmp" under the working folder.
  std::string imagePath(int number) const;
  // "Html/ImageNN-print.png" under the working folder.
  std::string printImagePath(int number) const;
  // "Html/print01.html" under the working folder.
  std::string printPagePath() const;
  // Whether the folder the images go to exists.
  bool imageFolderExists() const;

 private:
  // What went wrong with a month's images, in the order they were written.
  using MonthFailures = std::array<std::vector<FailedImage>, 13>;

  void layOutMonth();
  void capturePage();
  void queuePrintImage(int number);
  void finish();

  ExportWindow& window_;
  std::string appDir_;
  int counter_ = 0;
  int composedYear_ = 0;
  bool inTick_ = false;
  PageHandOver handOver_;
  MonthFailures pageFailures_;
  // Written by the worker: the failures of the print images of run number
  // printRun_ (a run started anew leaves the old run's images behind).
  std::mutex printFailuresMutex_;
  MonthFailures printFailures_;
  int run_ = 0;
  int printRun_ = 0;
  PrintImageMaker printImages_;  // used by the worker alone
  // Last, so that it finishes its tasks before the rest goes.
  SerialWorker printWorker_;
};

}  // namespace hiyomi
