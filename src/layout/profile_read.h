#pragma once

#include <string>
#include <string_view>

#include "ini_file.h"

namespace hiyomi {

// The reader's own text buffer holds this many bytes; a requested size of
// this or more reads nothing.
inline constexpr unsigned kProfileValueBufferSize = 1024;

// Reads one value of a profile file.
//
// With text null, *value receives the integer of the key: an optional sign
// and the decimal digits at the start of the value, clamped to 32 bits; 0
// when the value does not start with a number, intDefault when the key is
// missing or its value empty. Result 1.
//
// With text given and size below kProfileValueBufferSize, *text receives the
// key's string: at most size - 1 bytes in CP932 (never half a character),
// up to a NUL byte, cleaned by CleanProfileString, converted to UTF-8. A
// missing key, or a value that is not valid in the file's encoding, gives
// textDefault instead (cut and cleaned the same way). Result 1.
//
// With size kProfileValueBufferSize or more, *text receives textDefault
// unchanged and nothing is read. Result 0.
int ReadProfileValue(int* value, std::string* text, unsigned size, std::string_view section,
                     std::string_view key, int intDefault, std::string_view textDefault,
                     const IniFile& file);

// The same, reading the file at path first; a missing or unreadable file
// gives the defaults.
int ReadProfileValue(int* value, std::string* text, unsigned size, std::string_view section,
                     std::string_view key, int intDefault, std::string_view textDefault,
                     const std::string& path);

}  // namespace hiyomi
