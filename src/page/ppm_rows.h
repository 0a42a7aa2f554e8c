#pragma once

#include "picture_bytes.h"

#include "picture_rows.h"

namespace hiyomi {

// Opens a binary PPM (P6) or PGM (P5) file's bytes to be read row by row:
// samples of one byte, or of two (a largest value above 255) rounded to
// eight bits, scaled from the file's largest value to 255, as RGB32. The
// text forms and bitmaps (P1 to P4) give neither a reader nor an error, for
// another reader to take. An error when the header cannot be read; a row
// beyond the file's end is the file cut short. The bytes must outlive the
// reader.
OpenedRows OpenPpmRows(const PictureBytes& bytes);

}  // namespace hiyomi
