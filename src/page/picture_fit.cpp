/*
 * Works out where a picture lands in a box and which part of it is drawn there. FitPicture gives
 * both: first the target rectangle in the box's coordinates, then the source rectangle in the
 * picture's own pixels. It clamps the crop before fitting, so the helpers work on what remains of
 * it. DeviceRect separately scales page pixels to device pixels.
 */
#include "picture_fit.h"

#include <algorithm>
#include <cmath>

namespace hiyomi {
namespace {

int Rounded(double value) { return static_cast<int>(std::lround(value)); }

QRect ToRect(const PictureCrop& crop) { return QRect(crop.left, crop.top, crop.width, crop.height); }

// The part of the crop with the box's proportions, as large as the crop
// allows, around the crop's centre.
QRect CentreWithProportions(const QRect& crop, QSize box) {
  const PictureCrop part =
      CentredCrop({crop.width(), crop.height()}, {box.width(), box.height()}, PictureFit::Cover);
  // CentredCrop is given only the crop's size, so its result is moved to the crop's place in the
  // picture.
  return ToRect(part).translated(crop.topLeft());
}

// The largest rectangle with the picture's proportions inside the box,
// centred in it.
QRect CentredInside(QSize picture, const QRect& box) {
  const double scale = std::min(static_cast<double>(box.width()) / picture.width(),
                                static_cast<double>(box.height()) / picture.height());
  // A thin picture keeps at least one pixel: 1000 x 1 in a 100 x 100 box scales by 0.1 to 100 x 1,
  // not 100 x 0.
  const QSize size(std::clamp(Rounded(picture.width() * scale), 1, box.width()),
                   std::clamp(Rounded(picture.height() * scale), 1, box.height()));
  return QRect(box.topLeft() + QPoint((box.width() - size.width()) / 2, (box.height() - size.height()) / 2),
               size);
}

}  // namespace

QRect BoundedRect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  // Edges within 2^29 either way keep the width and height to at most 2^30, which fits an int.
  constexpr std::int64_t kFar = std::int64_t{1} << 29;
  const std::int64_t left = std::clamp(x, -kFar, kFar), top = std::clamp(y, -kFar, kFar);
  const std::int64_t right = std::clamp(x + std::max<std::int64_t>(width, 0), left, kFar);
  const std::int64_t bottom = std::clamp(y + std::max<std::int64_t>(height, 0), top, kFar);
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

PictureFit BoxFitFromPreset(int value) {
  switch (value) {
    case 1:
      return PictureFit::Cover;
    case 2:
      return PictureFit::Contain;
    default:
      return PictureFit::OwnSize;
  }
}

PictureFit CellFitFromPreset(int value) { return value == 1 ? PictureFit::Stretch : PictureFit::OwnSize; }

QRect DeviceRect(const QRect& pagePixels, double scale) {
  const auto edge = [scale](std::int64_t pagePixel) { return std::llround(static_cast<double>(pagePixel) * scale); };
  const std::int64_t left = edge(pagePixels.x()), top = edge(pagePixels.y());
  // Rounding edges rather than sizes lets neighbours meet: at scale 1.5, columns 1 and 2, each one
  // wide, span 2 to 3 and 3 to 5.
  return BoundedRect(left, top, edge(std::int64_t{pagePixels.x()} + pagePixels.width()) - left,
                     edge(std::int64_t{pagePixels.y()} + pagePixels.height()) - top);
}

FittedPicture FitPicture(QSize picture, const QRect& box, PictureFit fit, const PictureCrop& crop) {
  const QRect whole(QPoint(0, 0), picture);
  // Returning here for an empty picture also keeps CentredInside from dividing by zero.
  if (fit == PictureFit::OwnSize || box.isEmpty() || picture.isEmpty()) {
    return {QRect(box.topLeft(), picture), whole};
  }
  const PictureCrop onPicture = ClampCrop(crop, {picture.width(), picture.height()});
  const QRect part = onPicture.empty() ? whole : ToRect(onPicture);
  switch (fit) {
    case PictureFit::Cover:
      return {box, CentreWithProportions(part, box.size())};
    case PictureFit::Contain:
      return {CentredInside(part.size(), box), part};
    case PictureFit::Stretch:
    case PictureFit::OwnSize:
      break;
  }
  // Only Stretch gets here, since OwnSize returned above.
  return {box, part};
}

}  // namespace hiyomi
