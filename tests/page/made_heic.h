#pragma once

// HEIF files put together box by box, for shapes that no encoder writes.

#include <QByteArray>

#include <cstdint>
#include <vector>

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

// A HEIF file whose `iloc` box lists `items` items of 65,535 extents each,
// with fields of no bytes: a box of a few kilobytes that describes
// millions of extents.
inline QByteArray ExtentsWithoutFields(int items) {
  QByteArray location = Number(0, 1) + Number(0, 1) + Number(static_cast<std::uint32_t>(items), 2);
  for (int id = 1; id <= items; ++id) location += Number(static_cast<std::uint32_t>(id), 2) + Number(0, 4) + Number(0xFFFF, 2);
  const QByteArray meta = FullBox("hdlr", 0, Number(0, 4) + "pict" + QByteArray(13, '\0')) +
                          FullBox("pitm", 0, Number(1, 2)) + FullBox("iloc", 1, location);
  return Box("ftyp", QByteArray("heic") + Number(0, 4) + "mif1heic") + FullBox("meta", 0, meta);
}

// Codec headers written bit by bit, most significant bit first.
class Bits {
 public:
  Bits& Put(std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1) != 0);
    return *this;
  }
  // An unsigned exp-Golomb code.
  Bits& Golomb(std::uint64_t value) {
    int length = 0;
    while ((value + 1) >> (length + 1)) ++length;
    return Put(0, length).Put(value + 1, length + 1);
  }
  QByteArray bytes() const {
    QByteArray out((static_cast<int>(bits_.size()) + 7) / 8, '\0');
    for (std::size_t i = 0; i < bits_.size(); ++i) {
      if (bits_[i]) out[static_cast<int>(i / 8)] = static_cast<char>(out[static_cast<int>(i / 8)] | (0x80 >> (i % 8)));
    }
    return out;
  }

 private:
  std::vector<bool> bits_;
};

// An HEVC sequence parameter set unit for pictures of width x height, its
// header included and with the emulation prevention bytes an encoder puts
// in: its profile fields are mostly zeros.
inline QByteArray HevcSps(std::uint32_t width, std::uint32_t height) {
  Bits bits;
  bits.Put(0, 4).Put(0, 3).Put(1, 1);                   // parameter set ids, one layer
  bits.Put(1, 8).Put(0, 32).Put(0, 48).Put(93, 8);      // Main profile, no flags, level 3.1
  bits.Golomb(0).Golomb(1).Golomb(width).Golomb(height);  // set 0, 4:2:0
  bits.Put(1, 1).Put(0, 7);
  const QByteArray raw = bits.bytes();
  QByteArray escaped("\x42\x01", 2);
  int zeros = 0;
  for (const char byte : raw) {
    if (zeros >= 2 && static_cast<unsigned char>(byte) <= 3) {
      escaped += '\x03';
      zeros = 0;
    }
    zeros = byte == 0 ? zeros + 1 : 0;
    escaped += byte;
  }
  return escaped;
}

// An `hvcC` box's content holding the units (a sequence parameter set or
// none), with four-byte unit lengths in the data.
inline QByteArray HevcConfig(const QByteArray& sps) {
  QByteArray config = Number(1, 1) + Number(1, 1) + Number(0x60000000, 4) + QByteArray(6, '\0') + Number(93, 1) +
                      Number(0xF000, 2) + Number(0xFC, 1) + Number(0xFD, 1) + Number(0xF8, 1) + Number(0xF8, 1) +
                      Number(0, 2) + Number(0x0F, 1);
  if (sps.isEmpty()) return config + Number(0, 1);
  return config + Number(1, 1) + Number(0x80 | 33, 1) + Number(1, 2) +
         Number(static_cast<std::uint32_t>(sps.size()), 2) + sps;
}

// An AV1 sequence header unit for frames up to width x height: a reduced
// one as still pictures have, or a full one with timing, a decoder model
// and two operating points.
inline QByteArray Av1SequenceHeader(std::uint32_t width, std::uint32_t height, bool reduced) {
  Bits bits;
  bits.Put(0, 3).Put(reduced ? 1 : 0, 1).Put(reduced ? 1 : 0, 1);
  if (reduced) {
    bits.Put(8, 5);
  } else {
    bits.Put(1, 1).Put(1001, 32).Put(60000, 32).Put(1, 1).Golomb(0);  // timing, equal intervals
    bits.Put(1, 1).Put(9, 5).Put(1, 32).Put(4, 5).Put(4, 5);          // a decoder model, delays of 10 bits
    bits.Put(1, 1).Put(1, 5);                                         // display delays, two points
    for (int point = 0; point < 2; ++point) {
      bits.Put(0x101, 12).Put(9, 5).Put(0, 1);    // level 4.1 main tier
      bits.Put(1, 1).Put(7, 10).Put(7, 10).Put(0, 1);  // its decoder model
      bits.Put(1, 1).Put(3, 4);                     // its display delay
    }
  }
  bits.Put(15, 4).Put(15, 4).Put(width - 1, 16).Put(height - 1, 16);
  bits.Put(0, 8);
  const QByteArray payload = bits.bytes();
  return Number(0x0A, 1) + Number(static_cast<std::uint32_t>(payload.size()), 1) + payload;
}

// An `av1C` box's content holding the units.
inline QByteArray Av1Config(const QByteArray& units) { return Number(0x81, 1) + Number(0x08, 1) + Number(0x0C, 1) + Number(0, 1) + units; }

// A HEIF file of one coded picture (item type "hvc1" with an `hvcC`
// property, or "av01" with an `av1C` one) whose `ispe` states ispeSide
// square, with the item data given.
inline QByteArray CodedHeif(const char* itemType, const char* configType, const QByteArray& config,
                            const QByteArray& data, std::uint32_t ispeSide) {
  const QByteArray ftyp = Box("ftyp", QByteArray(QByteArray(itemType) == "av01" ? "avif" : "heic") + Number(0, 4) + "mif1");
  const auto metaFor = [&](std::uint32_t dataOffset) {
    const QByteArray location = Number(0x44, 1) + Number(0, 1) + Number(1, 2) +  // sizes, one item
                                Number(1, 2) + Number(0, 2) + Number(1, 2) +     // item 1, one extent
                                Number(dataOffset, 4) + Number(static_cast<std::uint32_t>(data.size()), 4);
    const QByteArray properties = Box(configType, config) + FullBox("ispe", 0, Number(ispeSide, 4) + Number(ispeSide, 4));
    return FullBox("meta", 0,
                   FullBox("hdlr", 0, Number(0, 4) + "pict" + QByteArray(13, '\0')) + FullBox("pitm", 0, Number(1, 2)) +
                       FullBox("iinf", 0, Number(1, 2) + FullBox("infe", 2, Number(1, 2) + Number(0, 2) + itemType + QByteArray(1, '\0'))) +
                       FullBox("iloc", 0, location) +
                       Box("iprp", Box("ipco", properties) +
                                       FullBox("ipma", 0, Number(1, 4) + Number(1, 2) + Number(2, 1) + Number(0x81, 1) + Number(2, 1))));
  };
  const std::uint32_t metaSize = static_cast<std::uint32_t>(metaFor(0).size());
  const std::uint32_t dataOffset = static_cast<std::uint32_t>(ftyp.size()) + metaSize + 8;
  return ftyp + metaFor(dataOffset) + Box("mdat", data);
}

}  // namespace hiyomi::test
