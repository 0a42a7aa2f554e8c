#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace hiyomi::testing {

// The text with quotes around it and every byte outside printable ASCII as
// \xNN, so that test names stay plain ASCII.
inline std::string Printable(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      out += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out + "\"";
}

}  // namespace hiyomi::testing
