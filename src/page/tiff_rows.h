#pragma once

#include "picture_bytes.h"

#include "picture_rows.h"

namespace hiyomi {

// Opens a TIFF file's bytes to be read row by row by libtiff. It reads the
// first picture's strips of grey or RGB samples of 8 or 16 bits (rounded to
// 8), interleaved, with or without one alpha sample; its colour profile is
// the ICC profile tag's. Tiled, planar, palette, bilevel, CMYK, YCbCr and
// floating point layouts give neither a reader nor an error, for another
// reader to take. An error when the header cannot be read or a strip lies
// beyond the file's end. The bytes must outlive the reader.
OpenedRows OpenTiffRows(const PictureBytes& bytes);

}  // namespace hiyomi
