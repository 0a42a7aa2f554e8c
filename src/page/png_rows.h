#pragma once

#include "picture_bytes.h"

#include "picture_rows.h"

namespace hiyomi {

// Opens a PNG file's bytes to be read row by row by libpng: any colour type
// and depth (16 bits a channel rounded to 8; palette, grey and transparency
// expanded to RGB32 or premultiplied ARGB32). An interlaced picture is read
// whole at eight bits a channel on its first row. Its colour profile is the
// iCCP chunk's, or the one gAMA (and cHRM) describe, as Qt's PNG reader
// declares it. An error when the header cannot be read. The bytes must
// outlive the reader.
OpenedRows OpenPngRows(const PictureBytes& bytes);

}  // namespace hiyomi
