#pragma once

#include <QImage>

#include <string>

#include "layout/layout_settings.h"
#include "run_outcome.h"

namespace hiyomi {

// The work of a print run that belongs to the settings window and its page
// window. The settings window implements it; the run itself knows no window.
class ExportWindow {
 public:
  virtual ~ExportWindow() = default;

  // The display test: takes the entries, lays out January 2007, places the
  // pictures and shows the page window.
  virtual void runDisplayTest() = 0;
  // Moves the controls' contents into the layout settings, with validation.
  // A failure shows its message; the caller goes on with what was stored.
  virtual void takeSettings() = 0;
  // The year of the exported pages as the layout settings hold it.
  virtual int year() const = 0;
  // Composes month (1..12) of year on the page and places its pictures.
  virtual void composePage(int year, int month) = 0;
  // The layout settings the last composition used.
  virtual const LayoutSettings& layoutSettings() const = 0;
  virtual void hidePage() = 0;
  // Shows the page window (normal show) and redraws it at once.
  virtual void showPage() = 0;
  virtual void activatePage() = 0;
  // The page window's whole client area as shown; a null image when there
  // is nothing to capture.
  virtual QImage capturePage() = 0;
  // Opens a document with the desktop's default handler; true when the
  // desktop took the request.
  virtual bool openDocument(const std::string& path) = 0;
  // Tells the user how the run ended, once, after its last step.
  virtual void reportRunEnd(const RunOutcome& outcome) = 0;
  // Blocks the calling thread.
  virtual void pause(int milliseconds) = 0;
};

}  // namespace hiyomi
