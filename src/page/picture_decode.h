#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <functional>
#include <optional>
#include <string>

#include "picture_bytes.h"
#include "picture_region.h"

namespace hiyomi {

// A decoded picture, or the part of it that is drawn, possibly decoded
// smaller than its own pixels.
struct DecodedPicture {
  QImage picture;      // ready for painting: RGB32, or premultiplied ARGB32 with alpha
  QPoint offset;       // top-left of the decoded part within the whole picture
  QSize fullSize;      // the whole picture's own size, upright
  PictureBytes encoded;  // the file's bytes when `picture` is a part, else empty
  QSize sourceSize{};  // the decoded part in own pixels; empty: picture.size()
};

// A decoded picture, or why the bytes give none.
struct PictureDecodeResult {
  std::optional<DecodedPicture> picture;
  std::string error;  // for the user; empty when decoded
};

// Decodes a picture file's bytes, turned upright by the orientation it
// carries, for the way it will be drawn: only the part that is drawn, and
// no larger than the output needs. The bytes decide the format, whatever the
// file's name says. Fails for bytes that no reader takes, that a reader
// rejects, that end before the picture does, or that declare a picture
// larger than any the page decodes.
PictureDecodeResult DecodePictureFor(const PictureBytes& bytes, const PictureNeed& need);

// What decode gives, or, when memory for the picture cannot be had, the
// error that says so: a picture that does not fit in memory is a picture
// that cannot be read, never the end of the program.
PictureDecodeResult DecodeWithinMemory(const std::function<PictureDecodeResult()>& decode);

// The same for a picture drawn at its own size from the origins.
std::optional<DecodedPicture> DecodePicture(const PictureBytes& bytes, const LandingOrigins& origins);

}  // namespace hiyomi
