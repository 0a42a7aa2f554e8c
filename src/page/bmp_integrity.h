#pragma once

#include <cstddef>

namespace hiyomi {

// Whether the bytes of a BMP file ("BM" and on) hold the whole picture as
// Qt's reader takes it: the colour table, then the pixel rows from the
// stated pixel offset or, where that offset points into the headers, from
// the end of the colour table. A run-length coded picture must reach its
// end-of-bitmap code, or its last row, within the file.
bool BmpComplete(const unsigned char* bytes, std::size_t size);

}  // namespace hiyomi
