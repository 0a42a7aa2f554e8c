#pragma once

#include <QString>

namespace hiyomi {

// The working directory as text in the form of argument_bytes.h: a folder
// whose name is not UTF-8 keeps its bytes, where QDir::currentPath() would
// put replacement characters in their place. Empty when it cannot be had.
QString WorkingFolder();

// Makes folder, text in that form, the working directory; false when it
// cannot be entered.
bool EnterWorkingFolder(const QString& folder);

}  // namespace hiyomi
