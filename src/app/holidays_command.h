#pragma once

#include <QStringList>

namespace hiyomi {

// `hiyomi holidays YEAR [--law=2007|current]`: prints one line per holiday of
// the year, "YYYY-MM-DD<TAB>CODE", in date order.
int RunHolidaysCommand(const QStringList& arguments);

}  // namespace hiyomi
