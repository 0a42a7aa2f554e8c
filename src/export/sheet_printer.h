#pragma once

#include <QPagedPaintDevice>

#include <functional>
#include <string>
#include <vector>

#include "layout/layout_settings.h"
#include "missing_pictures.h"
#include "sheet_layout.h"

namespace hiyomi {

struct SheetPrintResult {
  bool ok = false;
  std::string error;  // for the user; empty when ok
  // Pictures a month could not load, as "YYYY-MM PATH: reason"; the month
  // then went out as the print's MissingPictures says.
  std::vector<std::string> pictureFailures;
};

// Called once a page (a month 1..12, or 0 for the cover) has been drawn on
// its sheet.
using SheetProgress = std::function<void(int month)>;

// Draws the twelve months of year onto device, sheet after sheet, as plan
// places them, after a sheet of its own for the cover when the layout has
// one (see WithCoverSheet): the month pages as text and pictures, the year's
// title as text, and the crop marks where the plan has them (the pages then
// drawn to their bleed). The device gets the plan's paper, turned as the
// plan's sheet stands, without margins. The
// same call writes a PDF and prints on a printer. A layout with fewer than
// one cell per row draws nothing and is an error, and so is a painter that
// cannot begin or end on the device (a PDF that cannot be written, a
// printer that refuses the job).
// Pictures are decoded for dpi on paper (less when the source has fewer
// pixels) and embedded at that resolution. Each month is drawn as soon as
// it is composed: a picture that a month cannot read is named in the
// result; its place stays empty, or the print stops drawing at that month
// and fails, naming every such picture of the year, as `missing` says. The
// device then holds part of the year, which the caller throws away.
SheetPrintResult PrintSheets(QPagedPaintDevice& device, const LayoutSettings& settings, int year,
                             const SheetPlan& plan, int dpi, const SheetProgress& progress = {},
                             MissingPictures missing = MissingPictures::LeaveEmpty);

}  // namespace hiyomi
