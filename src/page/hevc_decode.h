#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

#include "heif_boxes.h"
#include "picture_rows.h"
#include "ycbcr_rows.h"

namespace hiyomi {

// Decodes a HEIF file's plain HEVC picture with libde265 on the machine's
// cores, and gives its rows from libde265's own planes, so that the picture
// is held once, in YCbCr. Its colour numbers are the file's (its `colr`
// box) when it gives them, else those of the picture's own header. Rows
// when it decodes as a picture of eight bits a sample in colour, of the
// expected size; an error when libde265 cannot decode it; neither for any
// other picture, which is left to libheif.
OpenedRows DecodeHevcRows(const PlainHevcPicture& picture, QSize expected, std::optional<YcbcrNumbers> fileNumbers,
                          QByteArray iccProfile);

}  // namespace hiyomi
