#pragma once

#include <QImageIOHandler>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace hiyomi {

// The page points at which a picture's top-left pixel will be drawn. No
// value means the places are not known, so the whole picture is needed.
using LandingOrigins = std::optional<std::vector<QPoint>>;

// The smallest rectangle of a picture of the given size that holds every
// pixel that can land on the page from the given origins. Without origins
// it is the whole picture. When no pixel can land, it is the top-left pixel,
// so that a picture is still held.
QRect LandingRegion(QSize picture, const LandingOrigins& origins);

// Maps a rectangle of the upright picture back to the picture as stored in
// its file, before the reader turns it by `transformation`.
QRect UprightToStored(const QRect& upright, QSize stored,
                      QImageIOHandler::Transformations transformation);

}  // namespace hiyomi
