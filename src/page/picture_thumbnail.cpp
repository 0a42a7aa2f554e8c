#include "picture_thumbnail.h"

#include <QByteArray>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "exif_reader.h"
#include "file_head.h"
#include "picture_decode.h"
#include "picture_file.h"

namespace hiyomi {
namespace {

// An embedded thumbnail this long on its long side is taken whatever the
// box: the 160 x 120 of most cameras.
constexpr int kEnoughThumbnailSide = 120;

// How an EXIF orientation turns the stored picture upright: mirrored
// and flipped first, then a quarter turn clockwise.
struct Turn {
  bool mirror = false;
  bool flip = false;
  bool quarter = false;
};
constexpr std::array<Turn, 9> kTurns = {{
    {}, {}, {true, false, false}, {true, true, false}, {false, true, false},
    {false, true, true}, {false, false, true}, {true, false, true}, {true, true, true},
}};

QImage Upright(const QImage& stored, int orientation) {
  const Turn turn = kTurns[static_cast<std::size_t>(std::clamp(orientation, 1, 8))];
  QImage image = turn.mirror || turn.flip ? stored.mirrored(turn.mirror, turn.flip) : stored;
  if (turn.quarter) image = image.transformed(QTransform().rotate(90));
  return image;
}

PictureNeed ThumbnailNeed(QSize box) { return PictureNeed{std::nullopt, PictureFit::Contain, box, 96}; }

// The thumbnail a JPEG file embeds in its EXIF data, upright and fitting
// the box, when it is large enough: at least as large as the box asks (it
// reaches the box's width or height) or long enough on its long side.
// Only the file's first bytes are read.
std::optional<QImage> EmbeddedThumbnail(const std::string& path, QSize box) {
  const std::vector<std::uint8_t> head = ReadFileHead(path, kJpegExifHeadBytes);
  const JpegExif exif(head);
  const std::span<const std::uint8_t> embedded = exif.Thumbnail();
  if (embedded.empty()) return std::nullopt;
  const bool quarter = kTurns[static_cast<std::size_t>(exif.Orientation())].quarter;
  const QSize storedBox = quarter ? box.transposed() : box;
  const QByteArray bytes(reinterpret_cast<const char*>(embedded.data()), static_cast<qsizetype>(embedded.size()));
  const PictureDecodeResult decoded = DecodePictureFor(bytes, ThumbnailNeed(storedBox));
  if (!decoded.picture) return std::nullopt;
  const QSize own = decoded.picture->fullSize;
  const bool reachesBox = own.width() >= storedBox.width() || own.height() >= storedBox.height();
  if (!reachesBox && std::max(own.width(), own.height()) < kEnoughThumbnailSide) return std::nullopt;
  return Upright(decoded.picture->picture, exif.Orientation());
}

}  // namespace

PictureThumbnail MakePictureThumbnail(const std::string& path, QSize box) {
  const std::string opened = PicturePathForOpening(path);
  if (std::optional<QImage> embedded = EmbeddedThumbnail(opened, box)) return {std::move(*embedded), {}};
  PictureFileOpening opening = PictureFile::Open(opened);
  if (!opening.file) return {QImage(), opening.error};
  const PictureFileBytes read = opening.file->Read();
  if (!read.bytes) return {QImage(), read.error};
  const PictureDecodeResult decoded = DecodePictureFor(*read.bytes, ThumbnailNeed(box));
  if (!decoded.picture) return {QImage(), decoded.error};
  QImage image = decoded.picture->picture;
  if (image.width() > box.width() || image.height() > box.height()) {
    image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  return {std::move(image), {}};
}

}  // namespace hiyomi
