#pragma once

#include <string>
#include <string_view>

#include "picture_fit_kind.h"

namespace hiyomi {

// The part of a photo that is fitted into its box, in the upright photo's
// own pixels. A crop without area is none: the box then takes the part it
// took without one (see CentredCrop).
struct PictureCrop {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const PictureCrop&, const PictureCrop&) = default;
};

// A photo's or a box's size in pixels.
struct PixelSize {
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
};

// A crop as a preset holds it, "left,top,width,height" in decimal. Any other
// text, and a crop without area, reads as none.
PictureCrop ParseCrop(std::string_view text);
// The text ParseCrop reads back; empty for none.
std::string FormatCrop(const PictureCrop& crop);

// The part of the crop that lies on the photo; none when nothing does.
PictureCrop ClampCrop(const PictureCrop& crop, PixelSize photo);

// The part of the photo a box of that size takes without a crop: for
// cover, the largest part with the box's proportions, around the photo's
// centre; for the other fits, the whole photo.
PictureCrop CentredCrop(PixelSize photo, PixelSize box, PictureFit fit);

// The part of CentredCrop's shape, its sides divided by zoom (1 or more),
// centred on the photo point (x, y) as far as the photo allows.
PictureCrop CropAround(PixelSize photo, PixelSize box, PictureFit fit, double x, double y, double zoom);

// The crop moved by (dx, dy) photo pixels, stopping at the photo's edges.
// No crop moves from CentredCrop.
PictureCrop PanCrop(const PictureCrop& crop, PixelSize photo, PixelSize box, PictureFit fit, int dx, int dy);

// The crop's sides multiplied by factor (below 1 shows less of the photo,
// larger) about its centre, shifted to stay on the photo and never larger
// than it; for cover the crop takes the box's proportions. No crop zooms
// from CentredCrop.
PictureCrop ZoomCrop(const PictureCrop& crop, PixelSize photo, PixelSize box, PictureFit fit, double factor);

}  // namespace hiyomi
