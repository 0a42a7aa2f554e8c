#pragma once

#include <QImage>

#include <string>

#include "layout/layout_settings.h"
#include "run_outcome.h"

namespace hiyomi {

// The work of a print run that belongs to the window it runs in. The window
// implements it; the run itself knows no window.
class ExportWindow {
 public:
  virtual ~ExportWindow() = default;

  // The display test: takes the entries and shows the page.
  virtual void showDisplayTest() = 0;
  // Takes the controls' contents with validation. A failure shows its
  // message; the caller goes on with the layout as it stands.
  virtual void takeSettings() = 0;
  // The year of the exported pages as the layout holds it.
  virtual int year() const = 0;
  // Composes month (1..12) of year on the page and shows it.
  virtual void composePage(int year, int month) = 0;
  // The layout the last composition used.
  virtual const LayoutSettings& layoutSettings() const = 0;
  // The page as composed last, as the run saves it; a null image when there
  // is nothing to capture.
  virtual QImage capturePage() = 0;
  // Opens a document with the desktop's default handler; true when the
  // desktop took the request.
  virtual bool openDocument(const std::string& path) = 0;
  // Tells the user how the run ended, once, after its last step.
  virtual void reportRunEnd(const RunOutcome& outcome) = 0;
};

}  // namespace hiyomi
