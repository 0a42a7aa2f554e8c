#pragma once

#include <QString>

namespace hiyomi {

// The sample a new calendar folder is filled with: ../share/hiyomi beside
// the program's folder when it is installed, or the source tree's sample/
// beside the build folder. Empty when neither holds presets.
QString FindSampleFolder(const QString& programFolder);

enum class FolderReadiness {
  Ready,        // the folder held something and is used as it is
  Filled,       // the folder was missing or empty and now holds the sample
  NotAFolder,   // the path names something else than a folder
  NoSample,     // the folder needs the sample, and there is none
  CannotWrite,  // the folder could not be made or filled
};

// Makes folder ready to work in. A folder with anything in it is never
// written to. A missing or empty one receives a copy of the sample: the
// presets, the pictures, the print page and the manual. The copy is made
// beside it and moved into place in one step, so a failure leaves nothing
// half made.
FolderReadiness PrepareCalendarFolder(const QString& folder, const QString& sampleFolder);

}  // namespace hiyomi
