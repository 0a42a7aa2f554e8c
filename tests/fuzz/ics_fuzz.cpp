// The iCalendar reader: any bytes give the days of a year in date order,
// each a real date with a one-line label, and problems that name a line of
// the text or the whole file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "events/ics_year.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int year = 1970 + data[0] % 100;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const hiyomi::IcsYear read = hiyomi::IcsDaysOfYear(text, year);
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (std::size_t i = 0; i < read.days.size(); ++i) {
    const hiyomi::IcsDay& day = read.days[i];
    Check(day.month >= 1 && day.month <= 12 && day.day >= 1 && day.day <= 31);
    Check(day.label.find_first_of("\r\n") == std::string::npos);
    if (i > 0) {
      const hiyomi::IcsDay& before = read.days[i - 1];
      Check(before.month < day.month || (before.month == day.month && before.day <= day.day));
    }
  }
  for (const hiyomi::IcsProblem& problem : read.problems) {
    Check(problem.line >= 0 && static_cast<std::size_t>(problem.line) <= lines);
    Check(!problem.reason.empty());
  }
  return 0;
}
