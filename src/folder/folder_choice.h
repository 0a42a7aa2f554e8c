#pragma once

#include <QString>

#include <optional>

namespace hiyomi {

// What decides the folder a run of the tool works in.
struct FolderChoice {
  QString startFolder;                  // the working directory at start-up
  std::optional<QString> given;         // --folder=DIR, relative to startFolder
  std::optional<QString> remembered;    // the folder the window opened last
  QString documentsFolder;              // the user's documents folder; empty when none is set
  QString homeFolder;
};

// The calendar folder of a run, in this order: the folder given on the
// command line; the start folder when it holds config/ (a working folder as
// the tool has always used); the folder the window opened last, while it
// exists; "Hiyomi" in the documents folder, or in the home folder without
// one. The result is absolute and clean.
QString ChooseCalendarFolder(const FolderChoice& choice);

}  // namespace hiyomi
