#pragma once

// A HEIC photo as phones write one: a grid of tiles, each coded on its own.

#include <QByteArray>
#include <QImage>

#include <libheif/heif.h>

#include <cstdint>
#include <cstring>
#include <variant>
#include <vector>

#include "page/heif_boxes.h"
#include "made_heic.h"

namespace hiyomi::test {

inline heif_error AppendTo(heif_context*, const void* data, size_t size, void* userdata) {
  static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data), static_cast<qsizetype>(size));
  return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
}

// The picture as an RGB image for libheif's encoder; the caller releases it.
inline heif_image* LibheifImage(const QImage& picture) {
  heif_image* image = nullptr;
  heif_image_create(picture.width(), picture.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
  heif_image_add_plane(image, heif_channel_interleaved, picture.width(), picture.height(), 8);
  int stride = 0;
  uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  for (int y = 0; y < rgb.height(); ++y) std::memcpy(plane + y * stride, rgb.constScanLine(y), rgb.width() * 3);
  return image;
}

// The picture coded by libheif as one HEVC picture, without colour numbers.
inline QByteArray HevcHeic(const QImage& picture) {
  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
  heif_encoder_set_lossy_quality(encoder, 90);
  heif_image* image = LibheifImage(picture);
  heif_encoding_options* options = heif_encoding_options_alloc();
  options->macOS_compatibility_workaround_no_nclx_profile = 1;
  heif_context_encode_image(context, image, encoder, options, nullptr);
  QByteArray bytes;
  heif_writer writer{1, AppendTo};
  heif_context_write(context, &writer, &bytes);
  heif_encoding_options_free(options);
  heif_image_release(image);
  heif_encoder_release(encoder);
  heif_context_free(context);
  return bytes;
}

// The picture cut into tiles of tileSide pixels square (the last ones
// filled out in black), each coded as an HEVC picture of its own, and a
// grid item that puts them together and cuts them to the picture's size;
// with an `irot` box that turns it `quarters` quarter turns anticlockwise,
// and the data of tile number `damaged` (from 0, row by row) cut short.
inline QByteArray GridHeic(const QImage& picture, int tileSide, int quarters = 0, int damaged = -1) {
  const int columns = (picture.width() + tileSide - 1) / tileSide;
  const int rows = (picture.height() + tileSide - 1) / tileSide;
  const int tiles = rows * columns;
  const QImage whole = picture.convertToFormat(QImage::Format_RGB32);
  QByteArray config;
  std::vector<QByteArray> data;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // Past the picture's edges the copy is black.
      const QImage tile = whole.copy(column * tileSide, row * tileSide, tileSide, tileSide);
      const QByteArray coded = HevcHeic(tile);
      const PlainHevcPrimary primary = PrimaryPlainHevc(coded);
      const auto* plain = std::get_if<PlainHevcPicture>(&primary);
      if (plain == nullptr) return {};
      config = QByteArray(reinterpret_cast<const char*>(plain->config.data()), qsizetype(plain->config.size()));
      data.emplace_back(reinterpret_cast<const char*>(plain->data.data()), qsizetype(plain->data.size()));
      if (int(data.size()) - 1 == damaged) data.back() = Number(16, 4);
    }
  }

  QByteArray entries = FullBox("infe", 2, Number(1, 2) + Number(0, 2) + "grid" + QByteArray(1, '\0'));
  for (int id = 2; id <= tiles + 1; ++id) {
    // Version 2, flags 1: a hidden item.
    entries += Box("infe", Number(0x02000001, 4) + Number(std::uint32_t(id), 2) + Number(0, 2) + "hvc1" +
                               QByteArray(1, '\0'));
  }
  QByteArray derived = Number(1, 2) + Number(std::uint32_t(tiles), 2);
  for (int id = 2; id <= tiles + 1; ++id) derived += Number(std::uint32_t(id), 2);
  // Properties: 1 the grid's size, 2 a tile's size, 3 the tiles' coding,
  // 4 the turn. Associations of 15 bits, the essential ones marked.
  const QByteArray properties =
      FullBox("ispe", 0, Number(std::uint32_t(picture.width()), 4) + Number(std::uint32_t(picture.height()), 4)) +
      FullBox("ispe", 0, Number(std::uint32_t(tileSide), 4) + Number(std::uint32_t(tileSide), 4)) +
      Box("hvcC", config) + Box("irot", Number(std::uint32_t(quarters & 3), 1));
  QByteArray associations = Number(std::uint32_t(tiles + 1), 4) + Number(1, 2);
  associations += quarters != 0 ? Number(2, 1) + Number(1, 2) + Number(0x8004, 2) : Number(1, 1) + Number(1, 2);
  for (int id = 2; id <= tiles + 1; ++id) {
    associations += Number(std::uint32_t(id), 2) + Number(2, 1) + Number(0x8003, 2) + Number(2, 2);
  }
  const QByteArray grid = Number(0, 1) + Number(0, 1) + Number(std::uint32_t(rows - 1), 1) +
                          Number(std::uint32_t(columns - 1), 1) + Number(std::uint32_t(picture.width()), 2) +
                          Number(std::uint32_t(picture.height()), 2);
  const QByteArray head = Box("ftyp", QByteArray("heic") + Number(0, 4) + "mif1heic");
  // The meta box is made twice: its size fixes where the tiles' data lies.
  const auto meta = [&](std::uint32_t dataAt) {
    QByteArray location = Number(0x44, 1) + Number(0, 1) + Number(std::uint32_t(tiles + 1), 2) +  // sizes, items
                          Number(1, 2) + Number(1, 2) + Number(0, 2) + Number(1, 2) + Number(0, 4) +
                          Number(std::uint32_t(grid.size()), 4);  // the grid, in idat
    for (int tile = 0; tile < tiles; ++tile) {
      location += Number(std::uint32_t(tile + 2), 2) + Number(0, 2) + Number(0, 2) + Number(1, 2) +
                  Number(dataAt, 4) + Number(std::uint32_t(data[std::size_t(tile)].size()), 4);
      dataAt += std::uint32_t(data[std::size_t(tile)].size());
    }
    return FullBox("meta", 0,
                   FullBox("hdlr", 0, Number(0, 4) + "pict" + QByteArray(13, '\0')) + FullBox("pitm", 0, Number(1, 2)) +
                       FullBox("iinf", 0, Number(std::uint32_t(tiles + 1), 2) + entries) +
                       FullBox("iref", 0, Box("dimg", derived)) +
                       Box("iprp", Box("ipco", properties) + Box("ipma", Number(1, 4) + associations)) +
                       FullBox("iloc", 1, location) + Box("idat", grid));
  };
  const std::uint32_t dataAt = std::uint32_t(head.size() + meta(0).size() + 8);
  QByteArray mdat;
  for (const QByteArray& tile : data) mdat += tile;
  return head + meta(dataAt) + Box("mdat", mdat);
}

}  // namespace hiyomi::test
