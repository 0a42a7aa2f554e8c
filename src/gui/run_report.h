#pragma once

#include <QString>

#include "export/run_outcome.h"

namespace hiyomi {

// The progress line while a run lays out its pages: the page shown (month
// 0 is the cover) and how many of all have been laid out.
QString RunningLine(int year, int month, int pagesLaidOut, int pages);

// The progress line after a run.
QString RunEndLine(const RunOutcome& outcome);

// The message that names each page image the run could not write, with the
// system's reason, and says that the print page was not opened and whether
// the earlier images are as they were; empty when every image was written.
QString FailedImagesMessage(const RunOutcome& outcome);

// The message when the run cannot start, with the reason (another run
// writes into the image folder, say).
QString RunRefusedMessage(const QString& reason);

// The message when the run cannot start for want of its image folder.
QString MissingImageFolderMessage(const QString& folder);

}  // namespace hiyomi
