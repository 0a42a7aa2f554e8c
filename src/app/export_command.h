#pragma once

#include <QString>
#include <QStringList>

namespace hiyomi {

// `hiyomi export [--year=YEAR] [--preset=NAME] [--format=bmp|png|pdf] [--open]`:
// writes the twelve pages of a year into Html/ of the working folder, without
// a window and without waiting. A relative preset path is taken from
// callerFolder.
int RunExportCommand(const QStringList& arguments, const QString& callerFolder);

}  // namespace hiyomi
