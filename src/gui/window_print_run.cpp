/*
 * Drives a year's export from a timer on the window's thread. Each tick lets the run take a step,
 * and the run calls back through the ExportWindow methods to take settings, compose a month,
 * capture it and report its end. The run's counter is the shared state: nonzero means running, and
 * progressText derives its line from it.
 */
#include "gui/window_print_run.h"

#include <QWidget>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/preset_document.h"
#include "export/output_set.h"
#include "gui/control_binding.h"
#include "gui/page_preview.h"
#include "gui/plain_text.h"
#include "gui/preview_pane.h"
#include "gui/run_report.h"
#include "platform/argument_bytes.h"
#include "platform/desktop_opener.h"
#include "platform/readable_file_name.h"

namespace hiyomi {
namespace {

constexpr int kBlinkMilliseconds = 1000;

}  // namespace

// The window is the QObject parent and so owns this object. The run gets a reference to this
// object while it is being built; it is declared last, so the other members exist before it and
// outlive it.
WindowPrintRun::WindowPrintRun(QWidget& window, PresetDocument& document, ControlBinding& binding,
                               PreviewPane& pane, DocumentOpener& opener, int tickMilliseconds,
                               MissingPicturesQuestion missingPicturesQuestion)
    : QObject(&window),
      window_(window),
      document_(document),
      binding_(binding),
      pane_(pane),
      opener_(opener),
      missingPicturesQuestion_(std::move(missingPicturesQuestion)),
      run_(static_cast<ExportWindow&>(*this), document.appDir()) {
  RepairOutputFolder(run_.imageFolder());
  connect(&timer_, &QTimer::timeout, this, &WindowPrintRun::onTick);
  timer_.start(tickMilliseconds);
}

// The checks go from folder to pictures to the run's own refusal, and the first that fails ends
// the start with nothing changed.
void WindowPrintRun::start() {
  if (!run_.imageFolderExists()) {
    WarnPlainly(&window_, MissingImageFolderMessage(ReadableFileName(run_.imageFolder())));
    return;
  }
  const LayoutSettings& layout = document_.layout();
  if (const std::vector<MissingPicture> missing = FindMissingPictures(layout, layout.year);
      !missing.empty() && !missingPicturesQuestion_(&window_, missing)) {
    return;
  }
  if (const std::optional<std::string> refusal = run_.StartYearExport()) {
    WarnPlainly(&window_, RunRefusedMessage(QString::fromStdString(*refusal)));
    return;
  }
  // Cleared only once the run has been accepted, so a refused start keeps the previous run's end
  // line.
  lastRun_.reset();
  emit progressChanged(progressText());
}

void WindowPrintRun::blinkTest() {
  // Both timers count from now: the pane hides after 1000 ms and shows again after 2000 ms. With
  // the pane as context, they lapse if it is destroyed.
  QTimer::singleShot(kBlinkMilliseconds, &pane_, [this] { pane_.hide(); });
  QTimer::singleShot(2 * kBlinkMilliseconds, &pane_, [this] { pane_.show(); });
}

QString WindowPrintRun::progressText() const {
  const int counter = run_.ExportCounter();
  if (counter > 0) {
    // From counter 2 on, each month takes three counts: 1 gives 0 months laid out, 2 to 4 give 1,
    // and 5 to 7 give 2.
    const int laidOut = counter >= 2 ? (counter - 2) / 3 + 1 : 0;
    return RunningLine(pane_.page().page().year, pane_.page().page().month, laidOut, run_.pages());
  }
  return lastRun_ ? RunEndLine(*lastRun_) : QString();
}

void WindowPrintRun::onTick() {
  // A tick that leaves the counter at zero emits nothing here; the end line comes from
  // reportRunEnd.
  if (run_.ExportTick() && run_.ExportCounter() != 0) emit progressChanged(progressText());
}

void WindowPrintRun::showDisplayTest() { emit displayTestWanted(); }

void WindowPrintRun::takeSettings() { binding_.takeStrictly(document_.layout()); }

int WindowPrintRun::year() const { return document_.layout().year; }

void WindowPrintRun::composePage(int year, int month) {
  // A copy, so edits to the document after this point do not change what layoutSettings returns
  // for the composed month.
  composed_ = document_.layout();
  pane_.compose(composed_, year, month);
  emit monthComposed(year, month);
}

const LayoutSettings& WindowPrintRun::layoutSettings() const { return composed_; }

QImage WindowPrintRun::capturePage() { return pane_.page().capture(); }

bool WindowPrintRun::openDocument(const std::string& path) { return opener_.open(ArgumentText(path)); }

// The end of a run: the progress line says how it went, and images that
// could not be written are named in one message.
void WindowPrintRun::reportRunEnd(const RunOutcome& outcome) {
  // Stored before the signal, because progressText reads it to build the end line.
  lastRun_ = outcome;
  emit progressChanged(progressText());
  const QString failures = FailedImagesMessage(outcome);
  if (!failures.isEmpty()) WarnPlainly(&window_, failures);
}

}  // namespace hiyomi
