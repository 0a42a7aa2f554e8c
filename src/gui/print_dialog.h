#pragma once

#include <optional>

class QPrinter;
class QWidget;

namespace hiyomi {

// Lets the user set up printer (the printer, its paper and the rest of
// what the print dialog offers) and pick how many months go on a sheet.
// The months per sheet (1 or 2), or nothing when the user cancelled.
class PrintChooser {
 public:
  virtual ~PrintChooser() = default;
  // The months a sheet the user chose, first offering `suggested`.
  virtual std::optional<int> choosePrinting(QPrinter& printer, QWidget* owner, int suggested) = 0;
};

// Qt's print dialog (CUPS on Linux) with one more tab, "カレンダー", for the
// months per sheet; two, as on the print page, unless the user picks one.
// What else the dialog sets (copies, a range of sheets, the printer's own
// options) goes with the printer to CUPS.
class QtPrintChooser : public PrintChooser {
 public:
  std::optional<int> choosePrinting(QPrinter& printer, QWidget* owner, int suggested) override;
};

}  // namespace hiyomi
