#pragma once

#include <cstddef>

namespace hiyomi {

// Whether the bytes start as an X bitmap does, as Qt's reader finds one:
// the first line that begins with '#', within the first 4 KiB, is a
// "#define".
bool IsXbm(const unsigned char* bytes, std::size_t size);

// Whether an X bitmap holds a value for every byte of its rows: its width
// and height lines whole, then (width + 7) / 8 * height values "0xHH".
// Qt's reader leaves the rows it finds no value for blank. A size out of
// the reader's range is left to the reader, which refuses it.
bool XbmComplete(const unsigned char* bytes, std::size_t size);

}  // namespace hiyomi
