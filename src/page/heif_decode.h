#pragma once

#include <QByteArray>
#include <QImageIOHandler>
#include <QSize>

#include <memory>
#include <optional>
#include <string>

#include "picture_rows.h"

namespace hiyomi {

// Whether the bytes begin as a HEIF file (HEIC from phones, AVIF) that
// libheif can read.
bool IsHeif(const QByteArray& bytes);

// The upright size of the primary picture, read from the file's boxes
// without decoding it.
std::optional<QSize> HeifSize(const QByteArray& bytes);

// The rows of a HEIF file's primary picture, and the turn that makes them
// upright; or why they cannot be read.
struct HeifPictureRows {
  std::unique_ptr<PictureRows> rows;
  std::string error;
  QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone;
};

// Decodes the primary picture of a HEIF file. Its rotation, mirroring and
// cropping take the place of an EXIF orientation in HEIF: libheif applies
// them, or for a picture in HEVC that is only turned, the rows are given as
// coded with the turn. The rows come from the decoder's own image, so that
// no second copy of the whole picture is made. Its colour profile is the
// file's ICC profile, or one made from its nclx numbers; none when it
// declares none, or sRGB by numbers. An error when it cannot be decoded.
// The bytes must outlive the rows.
HeifPictureRows DecodeHeifRows(const QByteArray& bytes);

}  // namespace hiyomi
