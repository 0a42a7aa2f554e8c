// CP932 conversion: any bytes convert or are refused without harm; text that
// converts to CP932 converts back to itself; cutting never splits a
// character and never goes beyond the limit.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "layout/cp932.h"
#include "layout/utf8.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t limit = size == 0 ? 0 : data[0];

  const std::optional<std::string> text = hiyomi::Cp932ToUtf8(bytes);
  if (text) {
    Check(hiyomi::IsValidUtf8(*text));
    Check(hiyomi::Cp932ToUtf8KeepingInvalid(bytes) == *text);
  }
  hiyomi::Cp932ToUtf8KeepingInvalid(bytes);

  if (const std::optional<std::string> back = hiyomi::Utf8ToCp932(bytes)) {
    Check(hiyomi::Cp932ToUtf8(*back) == std::string(bytes));
  }
  hiyomi::Utf8ToCp932Lossy(bytes, limit);

  const std::string_view prefix = hiyomi::Cp932Prefix(bytes, limit);
  Check(prefix.size() <= limit);
  if (text) Check(hiyomi::Cp932ToUtf8(prefix).has_value());

  const std::string_view utf8Prefix = hiyomi::Utf8PrefixByCp932Size(bytes, limit);
  Check(utf8Prefix.size() <= bytes.size());
  if (hiyomi::IsValidUtf8(bytes)) Check(hiyomi::IsValidUtf8(utf8Prefix));
  return 0;
}
