/*
 * Accumulates digits in 64 bits and clamps to int only at the end, after the sign is applied.
 */
#include "clamped_decimal.h"

#include <cstdint>
#include <limits>

namespace hiyomi {

int ReadClampedDecimal(std::string_view text, std::size_t& pos) {
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // Past 2^31 the magnitude can only be clamped, so it stops growing there.
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    // The largest possible result is 2147483648 * 10 + 9, well within 64 bits. Later digits are
    // skipped but still move pos. A lone "-" gives 0 with pos past it.
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (text[pos] - '0');
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace hiyomi
