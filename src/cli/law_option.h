#pragma once

#include <QString>

#include <optional>

#include "calendar/holidays.h"

namespace hiyomi {

// The rule set a --law value names: "2007" or "current"; nothing otherwise.
std::optional<HolidayRules> HolidayRulesNamed(const QString& law);

}  // namespace hiyomi
