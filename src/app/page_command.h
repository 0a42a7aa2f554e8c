#pragma once

#include <QStringList>

namespace hiyomi {

// `hiyomi page YYYY-MM [--preset=NAME] [--json] [--image=FILE]`: composes one
// month in the working folder, prints the page model as JSON and/or writes
// the rendered page as .png or .bmp.
int RunPageCommand(const QStringList& arguments);

}  // namespace hiyomi
