#include "picture_region.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "month_page.h"

namespace hiyomi {

QRect LandingRegion(QSize picture, const LandingOrigins& origins, QSize page) {
  const QRect whole(QPoint(0, 0), picture);
  if (!origins || picture.isEmpty()) return whole;

  // Page bounds seen from the picture: pixel (u, v) lands at origin + (u, v).
  std::int64_t left = picture.width(), top = picture.height(), right = 0, bottom = 0;
  for (const QPoint& origin : *origins) {
    const std::int64_t l = std::max<std::int64_t>(0, -std::int64_t{origin.x()});
    const std::int64_t t = std::max<std::int64_t>(0, -std::int64_t{origin.y()});
    const std::int64_t r = std::min<std::int64_t>(picture.width(), page.width() - std::int64_t{origin.x()});
    const std::int64_t b = std::min<std::int64_t>(picture.height(), page.height() - std::int64_t{origin.y()});
    if (l >= r || t >= b) continue;
    left = std::min(left, l);
    top = std::min(top, t);
    right = std::max(right, r);
    bottom = std::max(bottom, b);
  }
  if (left >= right || top >= bottom) return QRect(0, 0, 1, 1);
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

PictureNeed OwnSizeNeed(const LandingOrigins& origins, QSize page) {
  return PictureNeed{origins, PictureFit::OwnSize, QSize(), kPageDpi, PictureCrop{}, page};
}

bool ForPrint(const PictureNeed& need) { return need.dpi > kPageDpi; }

DecodeRequest RequestFor(QSize picture, const PictureNeed& need) {
  if (need.fit == PictureFit::OwnSize || need.box.isEmpty()) {
    const QRect region = LandingRegion(picture, need.origins, need.page);
    return {region, region.size()};
  }
  // A box at one known place is decoded for the device pixels it covers
  // there, so that the picture is drawn into them as it is; boxes at several
  // places (the day backgrounds) cover a pixel more or less at each.
  const bool placed = need.origins && need.origins->size() == 1;
  const FittedPicture fitted =
      FitPicture(picture, QRect(placed ? need.origins->front() : QPoint(), need.box), need.fit, need.crop);
  const double scale = static_cast<double>(need.dpi) / kPageDpi;
  const auto output = [scale](int pagePixels) { return static_cast<int>(std::ceil(pagePixels * scale)); };
  const QSize drawn = placed ? DeviceRect(fitted.drawn, scale).size()
                             : QSize(output(fitted.drawn.width()), output(fitted.drawn.height()));
  const QSize size(std::clamp(drawn.width(), 1, fitted.source.width()),
                   std::clamp(drawn.height(), 1, fitted.source.height()));
  return {fitted.source, size};
}

QRect UprightToStored(const QRect& upright, QSize stored,
                      QImageIOHandler::Transformations transformation) {
  // The reader mirrors and flips the stored picture first, then turns it a
  // quarter clockwise; a quarter turn sends (x, y) to (height - 1 - y, x).
  QRect r = upright;
  if (transformation & QImageIOHandler::TransformationRotate90) {
    r = QRect(r.y(), stored.height() - r.x() - r.width(), r.height(), r.width());
  }
  if (transformation & QImageIOHandler::TransformationMirror) {
    r.moveLeft(stored.width() - r.x() - r.width());
  }
  if (transformation & QImageIOHandler::TransformationFlip) {
    r.moveTop(stored.height() - r.y() - r.height());
  }
  return r;
}

}  // namespace hiyomi
