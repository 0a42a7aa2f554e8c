#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

#include "picture_rows.h"

namespace hiyomi {

// Whether the bytes begin as a HEIF file (HEIC from phones, AVIF) that
// libheif can read.
bool IsHeif(const QByteArray& bytes);

// The upright size of the primary picture, read from the file's boxes
// without decoding it.
std::optional<QSize> HeifSize(const QByteArray& bytes);

// Decodes the primary picture of a HEIF file, upright (libheif applies the
// rotation, mirroring and cropping the file carries, which take the place
// of an EXIF orientation in HEIF), and gives its rows from libheif's own
// image, so that no second copy of the whole picture is made. Its colour
// profile is the file's ICC profile, or one made from its nclx numbers;
// none when it declares none, or sRGB by numbers. An error when it cannot
// be decoded. The bytes must outlive the rows.
OpenedRows DecodeHeifRows(const QByteArray& bytes);

}  // namespace hiyomi
