#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

#include "export/export_window.h"
#include "export/year_export_run.h"
#include "gui/missing_photos_question.h"
#include "layout/layout_settings.h"

class QWidget;

namespace hiyomi {

class ControlBinding;
class DocumentOpener;
class PresetDocument;
class PreviewPane;

// The settings window's print run: its timer drives the run's steps, the
// preview pane shows each month as it is laid out, and the progress line
// tells how far the run has come. No step blocks the window's thread.
class WindowPrintRun : public QObject, private ExportWindow {
  Q_OBJECT

 public:
  WindowPrintRun(QWidget& window, PresetDocument& document, ControlBinding& binding, PreviewPane& pane,
                 DocumentOpener& opener, int tickMilliseconds, MissingPicturesQuestion missingPicturesQuestion);

  // The print button: starts the run, or says why it cannot; asks first
  // when months' pictures cannot be read.
  void start();
  // The hidden test button: the preview disappears for a second, a second
  // later.
  void blinkTest();
  bool running() const { return run_.ExportCounter() != 0; }
  const YearExportRun& run() const { return run_; }
  // The line under the preview that tells how the run goes.
  QString progressText() const;

 signals:
  // The run's first step: the window shows its display test.
  void displayTestWanted();
  // A month of the run is on the preview.
  void monthComposed(int year, int month);
  void progressChanged(const QString& text);

 private:
  void onTick();

  void showDisplayTest() override;
  void takeSettings() override;
  int year() const override;
  void composePage(int year, int month) override;
  const LayoutSettings& layoutSettings() const override;
  QImage capturePage() override;
  bool openDocument(const std::string& path) override;
  void reportRunEnd(const RunOutcome& outcome) override;

  QWidget& window_;
  PresetDocument& document_;
  ControlBinding& binding_;
  PreviewPane& pane_;
  DocumentOpener& opener_;
  MissingPicturesQuestion missingPicturesQuestion_;
  // The layout the run composed its month with, for that month's print image.
  LayoutSettings composed_;
  std::optional<RunOutcome> lastRun_;
  QTimer timer_;
  YearExportRun run_;
};

}  // namespace hiyomi
