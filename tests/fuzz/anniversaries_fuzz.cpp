// The anniversaries file: any bytes read as anniversaries and problems,
// every line one or the other; each anniversary falls on a real date, which
// finds it again, and carries a one-line UTF-8 name.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "layout/utf8.h"
#include "page/anniversary_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const hiyomi::AnniversaryList list = hiyomi::ParseAnniversaries(text);
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  Check(list.entries.size() + list.problems.size() <= lines);
  for (const hiyomi::Anniversary& anniversary : list.entries) {
    Check(anniversary.year >= 0 && anniversary.year <= 9999);
    Check(anniversary.month >= 1 && anniversary.month <= 12);
    Check(anniversary.day >= 1 && anniversary.day <= 31);
    Check(!anniversary.label.empty() && hiyomi::IsValidUtf8(anniversary.label));
    Check(anniversary.label.find_first_of("\t\n") == std::string::npos);
    const int year = anniversary.year == 0 ? 2028 : anniversary.year;
    const std::vector<const hiyomi::Anniversary*> found =
        hiyomi::AnniversariesOn(list, year, anniversary.month, anniversary.day);
    Check(std::find(found.begin(), found.end(), &anniversary) != found.end());
  }
  for (const std::string& problem : list.problems) Check(!problem.empty());
  return 0;
}
