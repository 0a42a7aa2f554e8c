#pragma once

// HEIF files put together box by box, for shapes that no encoder writes.

#include <QByteArray>

#include <cstdint>

namespace hiyomi::test {

inline QByteArray Number(std::uint32_t value, int bytes) {
  QByteArray out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

inline QByteArray Box(const char* type, const QByteArray& content) {
  return Number(static_cast<std::uint32_t>(content.size() + 8), 4) + QByteArray(type, 4) + content;
}

inline QByteArray FullBox(const char* type, int version, const QByteArray& content) {
  return Box(type, Number(static_cast<std::uint32_t>(version), 1) + QByteArray(3, '\0') + content);
}

// A HEIC whose primary picture is a grid of one tile, of gridSide pixels
// square while its `ispe` states ispeSide, listing `thumbnails` thumbnail
// items besides; the tile's data is left out.
inline QByteArray GridHeic(std::uint32_t gridSide, std::uint32_t ispeSide, int thumbnails) {
  const int items = 2 + thumbnails;
  QByteArray entries;
  for (int id = 1; id <= items; ++id) {
    entries += FullBox("infe", 2,
                       Number(static_cast<std::uint32_t>(id), 2) + Number(0, 2) + (id == 1 ? "grid" : "hvc1") +
                           QByteArray(1, '\0'));
  }
  const QByteArray grid = Number(0, 1) + Number(1, 1) + Number(0, 2) + Number(gridSide, 4) + Number(gridSide, 4);
  const QByteArray location = Number(0x44, 1) + Number(0, 1) + Number(1, 2) +  // sizes, one item
                              Number(1, 2) + Number(1, 2) + Number(0, 2) +     // item 1, in idat
                              Number(1, 2) + Number(0, 4) + Number(static_cast<std::uint32_t>(grid.size()), 4);
  const QByteArray meta =
      FullBox("hdlr", 0, Number(0, 4) + "pict" + QByteArray(13, '\0')) + FullBox("pitm", 0, Number(1, 2)) +
      FullBox("iinf", 0, Number(static_cast<std::uint32_t>(items), 2) + entries) + FullBox("iloc", 1, location) +
      Box("idat", grid) + FullBox("iref", 0, Box("dimg", Number(1, 2) + Number(1, 2) + Number(2, 2))) +
      Box("iprp", Box("ipco", FullBox("ispe", 0, Number(ispeSide, 4) + Number(ispeSide, 4))) +
                      FullBox("ipma", 0, Number(1, 4) + Number(1, 2) + Number(1, 1) + Number(0x81, 1)));
  return Box("ftyp", QByteArray("heic") + Number(0, 4) + "mif1heic") + FullBox("meta", 0, meta);
}

}  // namespace hiyomi::test
