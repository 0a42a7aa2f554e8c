#pragma once

#include <QStringList>

namespace hiyomi {

// `hiyomi export [--year=YEAR] [--preset=NAME] [--format=bmp|png|pdf] [--open]`:
// writes the twelve pages of a year into Html/ of the working folder, without
// a window and without waiting.
int RunExportCommand(const QStringList& arguments);

}  // namespace hiyomi
