#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>

#include "layout/picture_crop.h"
#include "layout/picture_fit_kind.h"

namespace hiyomi {

// The fit a preset value names for the month and extra pictures: 1 cover,
// 2 contain, anything else own size.
PictureFit BoxFitFromPreset(int value);

// The fit a preset value names for the day backgrounds: 1 stretch,
// anything else own size.
PictureFit CellFitFromPreset(int value);

// A rectangle given by corner and size, narrowed to a range where Qt's int
// geometry cannot overflow; nothing beyond that range reaches the page at
// any resolution. A negative size gives an empty rectangle at the corner.
QRect BoundedRect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height);

// Where a picture and which part of it are drawn in a box.
struct FittedPicture {
  QRect drawn;   // page pixels
  QRect source;  // the part of the upright picture, in its own pixels
};

// The whole device pixels that a rectangle of page pixels covers on a
// device of `scale` device pixels to the page pixel: each edge rounded to
// the nearest pixel edge, so that rectangles side by side stay side by side.
QRect DeviceRect(const QRect& pagePixels, double scale);

// Fits a picture of the given own size into the box: the part of it the
// crop names (clamped to the picture; the whole picture without one), by
// the fit. Cover cuts that part evenly around its centre where its
// proportions differ from the box's. With own size the whole picture
// stands at the box's corner and keeps its size; so it does too when the
// box has no area.
FittedPicture FitPicture(QSize picture, const QRect& box, PictureFit fit, const PictureCrop& crop = {});

}  // namespace hiyomi
