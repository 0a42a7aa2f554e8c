#pragma once

#include <cstddef>
#include <string_view>

namespace hiyomi {

// Reads an optional '+' or '-' and the decimal digits that follow, from
// text[pos] on, and moves pos past them. A number beyond 32 bits gives the
// nearest of -2147483648 and 2147483647; no digits give 0.
int ReadClampedDecimal(std::string_view text, std::size_t& pos);

}  // namespace hiyomi
