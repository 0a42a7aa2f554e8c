#pragma once

#include <string>

#include "export_window.h"
#include "page_hand_over.h"
#include "print_image.h"
#include "run_outcome.h"

namespace hiyomi {

// The print run: on every tick of the settings window's timer one step,
// three steps per month (lay out, capture, save) for the twelve months of
// the year, then the print page is opened.
class YearExportRun {
 public:
  static constexpr int kSteps = 36;
  static constexpr int kLayOutPauseMs = 100;
  static constexpr int kBlinkPauseMs = 1000;

  // appDir: the working folder the images and the print page lie under,
  // with or without a closing "/"; empty means the current directory.
  YearExportRun(ExportWindow& window, std::string appDir);

  // The print button: the display test, then step 1, also during a run.
  void StartYearExport();
  // Carries out the step the counter names and advances the counter. Does
  // nothing when idle or when an earlier tick is still running (inside a
  // message box it opened). True when a step was carried out.
  bool ExportTick();
  // The save step: writes the handed-over page as the image of the current
  // file number, and beside it the month's print image for the print page;
  // nothing when no page was captured. A page that could not be captured or
  // written is noted for the report at the end of the run.
  void SaveCapturedPage();
  // The hidden test button: pause, hide the page, pause, show it again.
  void PageBlinkTest();

  // 0 idle, else the step (1..36) that the next tick carries out.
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
  void layOutMonth();
  void capturePage();
  void finish();

  ExportWindow& window_;
  std::string appDir_;
  int counter_ = 0;
  int composedYear_ = 0;
  bool inTick_ = false;
  PageHandOver handOver_;
  PrintImageMaker printImages_;
  RunOutcome outcome_;
};

}  // namespace hiyomi
