#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>

#include "picture_region.h"

namespace hiyomi {

// While a picture drawn at its own size moves, more of it than is drawn is
// held decoded, so that its next places are cut from what is held rather
// than decoded again. A window holds at most this many pixels: a
// 24-megapixel photo is held whole.
constexpr std::int64_t kMovingWindowPixels = std::int64_t{24} << 20;

// The part of a picture of the given size held while it moves: the whole
// picture when it has no more pixels than `budget`, else the drawn region
// grown evenly on every side as far as the budget allows, within the
// picture. Never less than the drawn region.
QRect MovingWindow(QSize picture, const QRect& drawn, std::int64_t budget);

// A need at the picture's own size, on a page of the given size, whose
// decode request is the window, or a rectangle around it when the window is
// narrower than the page.
PictureNeed WindowNeed(QSize picture, const QRect& window, int dpi, QSize page);

}  // namespace hiyomi
