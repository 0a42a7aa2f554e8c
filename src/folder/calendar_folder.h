#pragma once

#include <QString>

#include <optional>

#include "folder/sample_folder.h"

namespace hiyomi {

struct CalendarFolder {
  QString path;               // absolute, without a closing '/'
  FolderReadiness readiness;  // Ready or Filled when the run can work there
};

// Chooses the calendar folder of this run (see folder_choice.h) from the
// working directory, the --folder option, the remembered folder, the
// documents and the home folder; fills it with the sample when it is new,
// and makes it the working directory. Every relative path the tool uses
// (config/, Html/, the pictures of a preset, manual.html) is then taken
// from there, as it always was from the folder the tool was started in.
CalendarFolder EnterCalendarFolder(const std::optional<QString>& given,
                                   const QString& programFolder);

// Makes an explicitly chosen folder ready and the working directory, as
// above, without choosing.
CalendarFolder EnterFolder(const QString& folder, const QString& programFolder);

}  // namespace hiyomi
