#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "coded_size.h"

namespace hiyomi {

// What a HEIF file's boxes declare before libheif reads them: how many
// items the file lists (pictures, tiles, thumbnails, metadata) and the
// largest picture decoding it would make, which can be larger than the
// size its `ispe` properties state: the canvas of a grid, or the size an
// HEVC or AV1 picture's own header (the HEVC sequence parameter set, the
// AV1 sequence header) codes it at.
struct HeifDeclared {
  std::int64_t items = 0;
  std::optional<CodedSize> largest;
  bool untold = false;  // an HEVC or AV1 picture whose header is missing or cannot be read
  // An `iloc` box whose fields have sizes they cannot have, or that indexes
  // its extents, or a grid whose data is not whole in one extent: where
  // libheif finds the items, and so the sizes above, cannot be known.
  bool locationsUnreadable = false;
};

// Boxes that cannot be read give no items and no sizes: libheif judges them.
HeifDeclared ReadHeifDeclared(const QByteArray& bytes);

// The primary picture of a HEIF file when it is one HEVC picture, stored
// in one run of bytes and shown as it is coded or only turned: not a grid
// of tiles, neither mirrored nor cropped. Both spans lie within the bytes.
struct PlainHevcPicture {
  std::span<const std::uint8_t> config;  // the content of its `hvcC` property
  std::span<const std::uint8_t> data;    // its units, each behind its length
  int quarterTurns = 0;                  // anticlockwise, as its `irot` box turns it
};
// The primary picture of a HEIF file when it is a grid of plain HEVC
// tiles and is shown as the grid puts them together or only turned: the
// tiles row by row, each `columns` across, and the size the grid cuts their
// picture to.
struct PlainHevcGrid {
  int rows = 0;
  int columns = 0;
  int width = 0;
  int height = 0;
  std::vector<PlainHevcPicture> tiles;
  int quarterTurns = 0;  // anticlockwise, as its `irot` box turns it
};

// The primary picture when it is one of these two, or neither.
using PlainHevcPrimary = std::variant<std::monostate, PlainHevcPicture, PlainHevcGrid>;
PlainHevcPrimary PrimaryPlainHevc(const QByteArray& bytes);

}  // namespace hiyomi
