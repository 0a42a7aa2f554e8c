#pragma once

#include "picture_bytes.h"

#include "picture_rows.h"

namespace hiyomi {

// Opens a TIFF file's bytes to be read in bands of rows through libtiff's
// RGBA interface, which turns every layout it knows (tiled, planar,
// palette, bilevel and 2- or 4-bit grey, CMYK, YCbCr, JPEG-compressed) into
// 8-bit RGBA as Qt's reader draws it. A band is a row of tiles, or a strip.
// Floating point samples and layouts the interface refuses give neither a
// reader nor an error, for another reader to take. An error when the header
// cannot be read or a strip or tile lies beyond the file's end. The bytes
// must outlive the reader.
OpenedRows OpenTiffBands(const PictureBytes& bytes);

}  // namespace hiyomi
