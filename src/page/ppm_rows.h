#pragma once

#include "picture_bytes.h"
#include "picture_rows.h"

namespace hiyomi {

// Opens a PBM, PGM or PPM file's bytes, binary or text (P1 to P6), to be
// read row by row as RGB32: samples of one byte, or of two (a largest
// value above 255), scaled from the file's largest value to 255 and
// rounded; a bitmap's 1 black and 0 white. An error when the header cannot
// be read; a row beyond the file's end is the file cut short, and a text
// sample that is no number an error. The bytes must outlive the reader.
OpenedRows OpenPpmRows(const PictureBytes& bytes);

}  // namespace hiyomi
