#pragma once

#include <optional>
#include <string_view>

namespace hiyomi {

// Takes an integer from the text of an edit (UTF-8), as the settings window
// reads its number fields: only the first 31 bytes of the text's CP932 form
// count; blanks (spaces, tabs) may stand around one optionally signed run of
// decimal digits; a number beyond 32 bits is clamped to the nearest end. A
// result of 0 needs the digit 0 as the first character after the blanks, so
// an empty text, a sign before 0 and a text without digits fail. Anything
// else in the text (a letter, a second number, a character outside ASCII
// within the 31 bytes) fails too. nullopt on failure.
std::optional<int> TakeEditInt(std::string_view text);

}  // namespace hiyomi
