/*
 * EnterCalendarFolder gathers the candidates and chooses one, and EnterFolder fills it if needed
 * and makes it the working directory.
 */
#include "folder/calendar_folder.h"

#include <QDir>

#include "folder/documents_folder.h"
#include "folder/folder_choice.h"
#include "folder/folder_memory.h"
#include "platform/working_folder.h"

namespace hiyomi {

CalendarFolder EnterFolder(const QString& folder, const QString& programFolder) {
  const FolderReadiness readiness =
      PrepareCalendarFolder(folder, FindSampleFolder(programFolder));
  const bool usable = readiness == FolderReadiness::Ready || readiness == FolderReadiness::Filled;
  // The directory changes only for a usable folder; otherwise the process stays where it was and
  // the caller learns why from the readiness.
  if (usable && !EnterWorkingFolder(folder)) return {folder, FolderReadiness::CannotWrite};
  return {folder, readiness};
}

CalendarFolder EnterCalendarFolder(const std::optional<QString>& given,
                                   const QString& programFolder) {
  const FolderChoice choice{WorkingFolder(), given, RememberedFolder(), DocumentsFolder(),
                            QDir::homePath()};
  return EnterFolder(ChooseCalendarFolder(choice), programFolder);
}

}  // namespace hiyomi
