#pragma once

#include <QImageIOHandler>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

#include "layout/page_format.h"
#include "layout/picture_crop.h"
#include "picture_fit.h"

namespace hiyomi {

// The page points at which a picture's top-left pixel will be drawn. No
// value means the places are not known, so the whole picture is needed.
using LandingOrigins = std::optional<std::vector<QPoint>>;

// The smallest rectangle of a picture of the given size that holds every
// pixel that can land on a page of the given size from the given origins. Without origins
// it is the whole picture. When no pixel can land, it is the top-left pixel,
// so that a picture is still held.
QRect LandingRegion(QSize picture, const LandingOrigins& origins, QSize page);

// How a picture will be drawn: at its own size from the landing origins,
// or its crop fitted into a box of the given size; and the output's
// resolution.
struct PictureNeed {
  LandingOrigins origins;  // own size; fitted, the box's corner when known
  PictureFit fit = PictureFit::OwnSize;
  QSize box;               // fitted only, page pixels
  int dpi = 96;
  PictureCrop crop{};      // fitted only; none: the part FitPicture takes without one
  QSize page{kClassicPageWidth, kClassicPageHeight};  // the page it lands on, page pixels
};

// Whether the need is for print, finer than the page's own pixels: such
// pictures are reduced by a filter that keeps them sharp without moiré,
// those for the screen by a faster way.
bool ForPrint(const PictureNeed& need);

// A picture drawn at its own size from the origins, at 96 dpi, on a page of
// the given size.
PictureNeed OwnSizeNeed(const LandingOrigins& origins, QSize page = QSize(kClassicPageWidth, kClassicPageHeight));

// What to decode of a picture: a part of the upright picture, and the size
// to decode that part at, never larger than the part itself.
struct DecodeRequest {
  QRect region;
  QSize size;
};

// The part of a picture of the given own size that will be drawn, and the
// size it needs at the output's resolution: for a box at one place, the
// device pixels the picture covers there, unless the picture has fewer.
DecodeRequest RequestFor(QSize picture, const PictureNeed& need);

// Maps a rectangle of the upright picture back to the picture as stored in
// its file, before the reader turns it by `transformation`.
QRect UprightToStored(const QRect& upright, QSize stored,
                      QImageIOHandler::Transformations transformation);

}  // namespace hiyomi
