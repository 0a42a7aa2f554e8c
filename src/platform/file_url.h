#pragma once

#include <QString>

namespace hiyomi {

// The file: URL of path, text in the form of argument_bytes.h (absolute, or
// relative to the working directory). Every byte of the path but letters,
// digits, "-._~" and "/" is percent-encoded, so a name that is not UTF-8
// reaches the desktop's handler as the very same bytes, and the URL itself
// is plain ASCII.
QString FileUrl(const QString& path);

}  // namespace hiyomi
