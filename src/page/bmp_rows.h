#pragma once

#include "picture_bytes.h"

#include "picture_rows.h"

namespace hiyomi {

// Opens an uncompressed BMP file's bytes to be read row by row, each row
// read from where it lies, so that a picture stored from its bottom is
// given from its top as well: 24 bits a pixel; 16 or 32 bits as they are
// or by bit fields of up to eight bits a channel; 1, 4 or 8 bits through
// the colour table. The picture has alpha where Qt's reader gives it: 32
// bits a pixel, or 16 by bit fields, with an alpha mask in a version 4 or 5
// header. Run-length coded pictures, OS/2 headers and the layouts Qt's
// reader refuses give neither a reader nor an error, for another reader to
// take. A row beyond the file's end is the file cut short. The bytes must
// outlive the reader.
OpenedRows OpenBmpRows(const PictureBytes& bytes);

}  // namespace hiyomi
