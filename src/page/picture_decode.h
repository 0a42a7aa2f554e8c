#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <optional>

#include "picture_region.h"

namespace hiyomi {

// A decoded picture, or the part of it that can land on the page.
struct DecodedPicture {
  QImage picture;      // ready for painting: RGB32, or premultiplied ARGB32 with alpha
  QPoint offset;       // top-left of `picture` within the whole picture
  QSize fullSize;      // the whole picture's own size, upright
  QByteArray encoded;  // the file's bytes when `picture` is a part, else empty
};

// Decodes a picture file's bytes with Qt's image readers, turned upright by
// its EXIF orientation. With origins, only the part that can land on the
// page from them is decoded; its pixels are those of the whole picture.
// The bytes decide the format, whatever the file's name says. Fails for
// bytes that no reader takes, that a reader rejects, or that end before the
// picture does.
std::optional<DecodedPicture> DecodePicture(const QByteArray& bytes, const LandingOrigins& origins);

}  // namespace hiyomi
