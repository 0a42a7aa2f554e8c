#pragma once

#include <QString>
#include <QStringList>

namespace hiyomi {

// `hiyomi page YYYY-MM [--preset=NAME] [--json] [--image=FILE]`: composes one
// month in the working folder, prints the page model as JSON and/or writes
// the rendered page as .png or .bmp. Relative paths of the options are
// taken from callerFolder.
int RunPageCommand(const QStringList& arguments, const QString& callerFolder);

}  // namespace hiyomi
