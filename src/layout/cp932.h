#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hiyomi {

// Conversions between the CP932 (Shift-JIS) bytes of files and the UTF-8
// text held inside the program.

// nullopt when the bytes are not valid CP932.
std::optional<std::string> Cp932ToUtf8(std::string_view bytes);

// The bytes converted to UTF-8 character by character, where a byte or a
// pair of bytes that is not a valid CP932 character is kept as it is.
std::string Cp932ToUtf8KeepingInvalid(std::string_view bytes);

// nullopt when the text is not valid UTF-8 or holds a character that CP932
// cannot hold. A character that CP932 would only approximate (the yen sign
// becoming a backslash, U+2212 becoming the full-width hyphen-minus) counts
// as one it cannot hold, so a conversion that succeeds always reads back as
// the same text.
std::optional<std::string> Utf8ToCp932(std::string_view text);

// The CP932 bytes of the beginning of the text, converted until at least
// minBytes bytes are out or the text ends. A character that CP932 cannot
// hold and a byte that is not valid UTF-8 become '?'.
std::string Utf8ToCp932Lossy(std::string_view text, std::size_t minBytes);

// A first byte of a double-byte CP932 character.
bool IsCp932LeadByte(unsigned char byte);

// The longest beginning of the CP932 bytes that is at most maxBytes long and
// does not split a double-byte character.
std::string_view Cp932Prefix(std::string_view bytes, std::size_t maxBytes);

// The longest beginning of the UTF-8 text whose CP932 form would take at most
// maxBytes bytes. A character that CP932 cannot hold counts as two bytes, an
// invalid byte as one.
std::string_view Utf8PrefixByCp932Size(std::string_view text, std::size_t maxBytes);

}  // namespace hiyomi
