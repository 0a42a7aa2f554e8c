#include "edit_int.h"

#include <cstddef>
#include <string>

#include "clamped_decimal.h"
#include "cp932.h"

namespace hiyomi {

namespace {

constexpr std::size_t kReadBytes = 31;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::optional<int> ParseEditBytes(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size() && IsBlank(bytes[pos])) ++pos;
  const std::size_t first = pos;

  const int value = ReadClampedDecimal(bytes, pos);

  if (value == 0 && (first == bytes.size() || bytes[first] != '0')) return std::nullopt;

  while (pos < bytes.size() && IsBlank(bytes[pos])) ++pos;
  if (pos != bytes.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> TakeEditInt(std::string_view text) {
  // Converting a little past the limit keeps a double-byte character that
  // straddles it, so its first byte fails the parse.
  const std::string bytes = Utf8ToCp932Lossy(text, kReadBytes + 1);
  return ParseEditBytes(std::string_view(bytes).substr(0, kReadBytes));
}

}  // namespace hiyomi
