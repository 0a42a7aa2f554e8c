#pragma once

#include <QPrinter>

#include "print_job_hand_over.h"

namespace hiyomi {

// The job for printer's queue as its settings and the print dialog's
// choices say: the paper (media) and its orientation, copies and their
// collation, one- or two-sided printing, grey for a printer set to
// greyscale, and the print system options the dialog set (pages, pages a
// sheet, ...); the job is named as the printer's document.
PrintJob JobForPrinter(const QPrinter& printer);

}  // namespace hiyomi
