#pragma once

#include <string>

#include "layout/layout_settings.h"

namespace hiyomi {

// The picture month (1..12) draws: its own Month.Pict_NN where that is
// set, otherwise the Month.Pict pattern with "%M" as the month's number.
std::string MonthPicturePath(const LayoutSettings::Month& settings, int month);

}  // namespace hiyomi
