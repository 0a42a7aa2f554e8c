#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace hiyomi {

// The output size of a grid picture, which its tiles fill.
struct HeifGridSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// What a HEIF file's boxes declare before libheif reads them: how many
// items the file lists (pictures, tiles, thumbnails, metadata) and, when
// its primary picture is a grid of tiles, the size of the grid, which can
// differ from the size its `ispe` property states.
struct HeifDeclared {
  std::int64_t items = 0;
  std::optional<HeifGridSize> grid;
};

// Boxes that cannot be read give no items and no grid: libheif judges them.
HeifDeclared ReadHeifDeclared(const QByteArray& bytes);

}  // namespace hiyomi
