#pragma once

#include <QStringList>

namespace hiyomi {

// `hiyomi holidays YEAR [--law=2007|current] [--names]`: prints one line per
// holiday of the year, "YYYY-MM-DD<TAB>CODE", in date order; with --names a
// third column holds the holiday's name.
int RunHolidaysCommand(const QStringList& arguments);

}  // namespace hiyomi
