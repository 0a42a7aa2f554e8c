#pragma once

#include <cstddef>
#include <cstdint>

namespace hiyomi {

// Whether telling a BMP file whole takes every byte of it: the codes of a
// run-length coded picture are walked to their end; otherwise the headers
// among its first `held` bytes and its size tell.
bool BmpCompleteNeedsEveryByte(const unsigned char* head, std::size_t held);

// Whether a BMP file ("BM" and on) of `size` bytes, whose first `held`
// bytes are given, holds the whole picture as Qt's reader takes it: the
// colour table, then the pixel rows from the stated pixel offset or, where
// that offset points into the headers, from the end of the colour table. A
// run-length coded picture must reach its end-of-bitmap code, or its last
// row, within the file, and counts as cut short unless it is held whole.
bool BmpComplete(const unsigned char* bytes, std::size_t held, std::uint64_t size);

}  // namespace hiyomi
