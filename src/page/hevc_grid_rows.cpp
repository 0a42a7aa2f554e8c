/*
 * Builds each row of the whole picture by joining the matching row of every tile that lies across
 * it. DecodeHevcGridRows checks the grid and decodes the first tile just to learn the tile size;
 * HevcGridRows then decodes a band, one row of tiles, when ReadRow first needs it. ReadRow and
 * SkipRow advance one shared counter, so rows go only downwards.
 */
#include "hevc_grid_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "hevc_decode.h"
#include "layout/message_text.h"

namespace hiyomi {
namespace {

class HevcGridRows final : public PictureRows {
 public:
  HevcGridRows(const PlainHevcGrid& grid, QSize tileSize, const std::optional<YcbcrNumbers>& fileNumbers,
               QByteArray iccProfile)
      : grid_(grid), tileSize_(tileSize), fileNumbers_(fileNumbers) {
    Describe(QSize(grid.width, grid.height), false, std::move(iccProfile));
  }

  bool ReadRow(std::uint8_t* into) override {
    // With tiles 512 high, row 1030 falls in tile row 2 and is row 6 of its tiles (1030 - 2 *
    // 512).
    const int row = nextRow_++;
    const int tileRow = row / tileSize_.height();
    if (tileRow != bandRow_ && !DecodeBand(tileRow)) return false;
    const int rowInTile = row - tileRow * tileSize_.height();
    for (std::size_t column = 0; column < band_.size(); ++column) {
      const int left = static_cast<int>(column) * tileSize_.width();
      // The last tile may reach past the picture: at a width of 1000 with tiles 512 wide, the
      // second starts at 512 and gives only 488 pixels.
      const int width = std::min(tileSize_.width(), size().width() - left);
      const DecodedHevc& tile = band_[column];
      YcbcrRowToRgb(tile.planes, tile.conversion, rowInTile, width, into + std::size_t(left) * 4);
    }
    return true;
  }

  // A row passed over needs no tile decoded.
  bool SkipRow() override {
    ++nextRow_;
    return true;
  }

 private:
  // The tiles of the row of tiles, decoded side by side: each thread takes
  // every so many columns.
  bool DecodeBand(int tileRow) {
    // Letting go of the old tiles first keeps two bands from being in memory together.
    band_.clear();
    bandRow_ = tileRow;
    const int columns = (size().width() + tileSize_.width() - 1) / tileSize_.width();
    std::vector<DecodedHevc> band(static_cast<std::size_t>(columns));
    std::vector<std::string> errors(static_cast<std::size_t>(columns));
    const int threads = std::min(DecodingThreads(size()), columns);
    // Each thread writes only to the elements of its own columns, in vectors already at full size,
    // so no lock is needed. Six columns on four threads give the first thread columns 0 and 4.
    const auto decodeColumns = [&](int first) {
      for (int column = first; column < columns; column += threads) {
        // Steps by the grid's own column count, which can exceed the columns shown.
        const std::size_t index = std::size_t(tileRow) * std::size_t(grid_.columns) + std::size_t(column);
        HevcDecodeResult tile = DecodeHevc(grid_.tiles[index], fileNumbers_, 1);
        std::string& error = errors[std::size_t(column)];
        if (!tile.decoded) {
          error = !tile.error.empty() ? tile.error : MessageText("Message", "cannot read the HEIF picture");
        } else if (tile.decoded->size != tileSize_) {
          error = MessageText("Message", "the tiles of the HEIF picture differ");
        } else {
          band[std::size_t(column)] = std::move(*tile.decoded);
        }
      }
    };
    std::vector<std::thread> workers;
    // The calling thread takes the first share itself, so one thread fewer is started.
    for (int first = 1; first < threads; ++first) workers.emplace_back(decodeColumns, first);
    decodeColumns(0);
    for (std::thread& worker : workers) worker.join();
    for (const std::string& error : errors) {
      if (!error.empty()) {
        Fail(error);
        return false;
      }
    }
    band_ = std::move(band);
    return true;
  }

  PlainHevcGrid grid_;
  QSize tileSize_;
  std::optional<YcbcrNumbers> fileNumbers_;
  std::vector<DecodedHevc> band_;  // the tiles of row bandRow_ that the picture shows
  // No tile row is -1, so the first ReadRow decodes a band.
  int bandRow_ = -1;
  int nextRow_ = 0;
};

}  // namespace

OpenedRows DecodeHevcGridRows(const PlainHevcGrid& grid, QSize expected,
                              const std::optional<YcbcrNumbers>& fileNumbers, QByteArray iccProfile) {
  if (grid.tiles.empty() || QSize(grid.width, grid.height) != expected || expected.isEmpty()) return {};
  HevcDecodeResult first = DecodeHevc(grid.tiles.front(), fileNumbers, 1);
  if (!first.decoded) return {nullptr, std::move(first.error)};
  const QSize tileSize = first.decoded->size;
  // Multiplied in 64 bits so that large tile counts cannot overflow.
  if (tileSize.isEmpty() || std::int64_t(tileSize.width()) * grid.columns < grid.width ||
      std::int64_t(tileSize.height()) * grid.rows < grid.height) {
    return {};
  }
  return {std::make_unique<HevcGridRows>(grid, tileSize, fileNumbers, std::move(iccProfile)), {}};
}

}  // namespace hiyomi
