#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hiyomi {

// Cleans a string value read from a preset file and puts it into
// destination: the value is cut at the first '#', then at the first "//",
// spaces and tabs are removed from its end, and one pair of double quotes
// around the whole rest is removed. Works on the file's bytes (CP932 or
// UTF-8): none of the bytes it looks for can be part of a multi-byte
// character. Returns the cleaned length in bytes.
std::size_t CleanProfileString(std::string_view source, std::string& destination);

}  // namespace hiyomi
