/*
 * Maps the exact, case-sensitive --law spellings to rule sets; callers refuse others.
 */
#include "cli/law_option.h"

namespace hiyomi {

std::optional<HolidayRules> HolidayRulesNamed(const QString& law) {
  if (law == "2007") return HolidayRules::Law2007;
  if (law == "current") return HolidayRules::Current;
  return std::nullopt;
}

}  // namespace hiyomi
