#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace hiyomi {

// The memory a JPEG decoder needs for the whole picture before it gives a
// pixel: a progressive (or other multi-scan) JPEG is decoded from every
// coefficient of the picture, two bytes each, held at once. A baseline
// JPEG needs only a row of blocks, so nothing.
// Nothing too for bytes that are not a JPEG or whose frame header cannot
// be found; their reader judges them.
std::optional<std::int64_t> JpegCoefficientBytes(const QByteArray& bytes);

}  // namespace hiyomi
