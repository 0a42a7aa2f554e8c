#pragma once

#include <QString>

#include <string_view>

namespace hiyomi {

// A file name's bytes as a person reads them: UTF-8 as it is, a name that
// is valid CP932 only (one out of a Windows archive) decoded from CP932,
// anything else with replacement characters for the bytes that are not
// UTF-8. For showing only: the bytes stay the name.
QString ReadableFileName(std::string_view bytes);

}  // namespace hiyomi
