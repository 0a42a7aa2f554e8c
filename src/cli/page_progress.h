#pragma once

#include <QString>

namespace hiyomi {

// The progress line of an export or a print once page `page` of year is
// done: a month 1..12, or 0 for the cover.
QString PageProgressLine(int year, int page);

}  // namespace hiyomi
