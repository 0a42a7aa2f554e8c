#pragma once

#include <QString>
#include <QStringList>

namespace hiyomi {

// `hiyomi export [--year=YEAR] [--preset=NAME] [--format=bmp|png|pdf] [--open]
// [--paper=a4|a3|b5|letter] [--per-sheet=1|2]`: writes the twelve pages of a
// year into Html/ of the working folder, without a window and without
// waiting. The paper options say how a PDF places the months. A relative
// preset path is taken from callerFolder.
int RunExportCommand(const QStringList& arguments, const QString& callerFolder);

}  // namespace hiyomi
