#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace hiyomi {

// Decodes the UTF-8 character that starts at text[pos] and moves pos past
// it. Overlong forms, surrogates, values beyond U+10FFFF and cut sequences
// give nullopt; pos then moves past the first byte only.
std::optional<char32_t> DecodeUtf8Char(std::string_view text, std::size_t& pos);

bool IsValidUtf8(std::string_view text);

}  // namespace hiyomi
