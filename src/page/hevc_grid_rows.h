#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

#include "heif_boxes.h"
#include "picture_rows.h"
#include "ycbcr_rows.h"

namespace hiyomi {

// The rows of a HEIF file's grid of plain HEVC tiles, as phones write their
// photos, decoded a row of tiles at a time as the rows are read: the tiles
// of a row side by side on the machine's cores, and only that row of tiles
// held, in YCbCr. Rows when the first tile decodes as DecodeHevc takes it,
// the tiles cover the grid's size and that is the expected size; an error
// when the first tile cannot be decoded; neither for any other grid, which
// is left to libheif. A later tile that cannot be decoded, or that differs
// from the first in size, fails the row that needs it. The file's bytes must
// outlive the rows.
OpenedRows DecodeHevcGridRows(const PlainHevcGrid& grid, QSize expected,
                              const std::optional<YcbcrNumbers>& fileNumbers, QByteArray iccProfile);

}  // namespace hiyomi
