#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>
#include <string>

namespace hiyomi {

// Whether the bytes begin as a HEIF file (HEIC from phones, AVIF) that
// libheif can read.
bool IsHeif(const QByteArray& bytes);

// The primary picture of a HEIF file, upright: libheif applies the
// rotation, mirroring and cropping the file carries, which take the place
// of an EXIF orientation in HEIF.
struct HeifPicture {
  QImage picture;         // RGB32, or premultiplied ARGB32 with alpha; null on failure
  QByteArray iccProfile;  // the file's ICC profile, or one made from its nclx numbers; empty
                          // when it declares none, or sRGB by numbers
  std::string error;      // for the user; empty when decoded
};

// The upright size of the primary picture, read from the file's boxes
// without decoding it.
std::optional<QSize> HeifSize(const QByteArray& bytes);

HeifPicture DecodeHeif(const QByteArray& bytes);

}  // namespace hiyomi
