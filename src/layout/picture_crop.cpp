/*
 * Reads, writes and moves the part of a photo that a box shows. Panning and zooming both begin
 * from the crop cut to the photo, or from the centred part when nothing of it remains. Each then
 * works out a new size or corner and holds it inside the photo, so a result is either empty or
 * lies wholly on the photo. Only a cover fit with a usable box ties the crop to the box's
 * proportions.
 */
#include "picture_crop.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace hiyomi {
namespace {

int Rounded(double value) { return static_cast<int>(std::lround(value)); }

// The largest size with the box's proportions inside the photo.
PixelSize SizeWithProportions(PixelSize photo, PixelSize box) {
  const double photoRatio = static_cast<double>(photo.width) / photo.height;
  const double boxRatio = static_cast<double>(box.width) / box.height;
  PixelSize part = photo;
  // The photo keeps the side that limits it: 4000x3000 for a 200x100 box has ratio 1.33 against 2,
  // so the width stays and the height becomes 2000. Both sizes must have area, as the ratios
  // divide by their heights.
  if (photoRatio > boxRatio) {
    part.width = std::clamp(Rounded(photo.height * boxRatio), 1, photo.width);
  } else {
    part.height = std::clamp(Rounded(photo.width / boxRatio), 1, photo.height);
  }
  return part;
}

bool KeepsBoxProportions(PixelSize box, PictureFit fit) { return fit == PictureFit::Cover && !box.empty(); }

// A part of the given size whose centre is as near (x, y) as the photo
// allows.
PictureCrop PlacedAround(PixelSize photo, PixelSize size, double x, double y) {
  const auto corner = [](double centre, int side, int photoSide) {
    // Callers pass a size no larger than the photo, so room is not negative and the clamp's bounds
    // stay in order.
    const double room = photoSide - side;
    // An infinite or NaN centre takes the middle, since a NaN would pass through the clamp and has
    // no int value.
    const double wanted = std::isfinite(centre) ? std::floor(centre - side / 2.0) : room / 2;
    return static_cast<int>(std::clamp(wanted, 0.0, room));
  };
  return {corner(x, size.width, photo.width), corner(y, size.height, photo.height), size.width, size.height};
}

// The crop to start a change from: the crop on the photo, or the one a
// box takes without a crop.
PictureCrop Start(const PictureCrop& crop, PixelSize photo, PixelSize box, PictureFit fit) {
  // A crop that lies wholly off the photo counts as none here too.
  const PictureCrop clamped = ClampCrop(crop, photo);
  return clamped.empty() ? CentredCrop(photo, box, fit) : clamped;
}

}  // namespace

PictureCrop ParseCrop(std::string_view text) {
  std::array<int, 4> numbers{};
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) {
      if (at == end || *at != ',') return {};
      ++at;
    }
    const auto [next, error] = std::from_chars(at, end, numbers[i]);
    // A leading space, a plus sign or a number too large for int rejects the whole text; a minus
    // sign is read.
    if (error != std::errc() || next == at) return {};
    at = next;
  }
  const PictureCrop crop{numbers[0], numbers[1], numbers[2], numbers[3]};
  // Text left over after the fourth number also gives no crop.
  return at == end && !crop.empty() ? crop : PictureCrop{};
}

std::string FormatCrop(const PictureCrop& crop) {
  if (crop.empty()) return {};
  return std::to_string(crop.left) + "," + std::to_string(crop.top) + "," + std::to_string(crop.width) + "," +
         std::to_string(crop.height);
}

PictureCrop ClampCrop(const PictureCrop& crop, PixelSize photo) {
  if (crop.empty() || photo.empty()) return {};
  const std::int64_t left = std::max<std::int64_t>(crop.left, 0);
  const std::int64_t top = std::max<std::int64_t>(crop.top, 0);
  // The sum is taken in 64 bits because left plus width can exceed int. A crop from -50 with width
  // 300 on a photo 200 wide becomes 0 with width 200.
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{crop.left} + crop.width, photo.width);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{crop.top} + crop.height, photo.height);
  if (right <= left || bottom <= top) return {};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

PictureCrop CentredCrop(PixelSize photo, PixelSize box, PictureFit fit) {
  if (photo.empty()) return {};
  const PixelSize part = KeepsBoxProportions(box, fit) ? SizeWithProportions(photo, box) : photo;
  return {(photo.width - part.width) / 2, (photo.height - part.height) / 2, part.width, part.height};
}

PictureCrop CropAround(PixelSize photo, PixelSize box, PictureFit fit, double x, double y, double zoom) {
  const PictureCrop largest = CentredCrop(photo, box, fit);
  if (largest.empty()) return {};
  // A zoom below 1 counts as 1; zoom 4 turns a largest part of 4000x2000 into 1000x500.
  const double divisor = std::max(zoom, 1.0);
  const PixelSize size{std::clamp(Rounded(largest.width / divisor), 1, largest.width),
                       std::clamp(Rounded(largest.height / divisor), 1, largest.height)};
  return PlacedAround(photo, size, x, y);
}

PictureCrop PanCrop(const PictureCrop& crop, PixelSize photo, PixelSize box, PictureFit fit, int dx, int dy) {
  const PictureCrop start = Start(crop, photo, box, fit);
  if (start.empty()) return {};
  const auto moved = [](int from, int by, int room) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{from} + by, 0, room));
  };
  return {moved(start.left, dx, photo.width - start.width), moved(start.top, dy, photo.height - start.height),
          start.width, start.height};
}

PictureCrop ZoomCrop(const PictureCrop& crop, PixelSize photo, PixelSize box, PictureFit fit, double factor) {
  const PictureCrop start = Start(crop, photo, box, fit);
  // Written as a negated comparison so that a NaN factor also leaves the crop unzoomed.
  if (start.empty() || !(factor > 0)) return start;
  PixelSize size;
  if (KeepsBoxProportions(box, fit)) {
    const PixelSize largest = SizeWithProportions(photo, box);
    const double width = std::min(start.width * factor, static_cast<double>(largest.width));
    const double boxRatio = static_cast<double>(box.width) / box.height;
    // The height comes from the unrounded width, so the rounding of one side does not carry into
    // the other.
    size = {std::clamp(Rounded(width), 1, largest.width), std::clamp(Rounded(width / boxRatio), 1, largest.height)};
  } else {
    // One factor for both sides keeps the crop's shape: 1000x1500 on a 4000x3000 photo, enlarged
    // by 3, stops at 2 and gives 2000x3000.
    const double fits = std::min({factor, static_cast<double>(photo.width) / start.width,
                                  static_cast<double>(photo.height) / start.height});
    size = {std::clamp(Rounded(start.width * fits), 1, photo.width),
            std::clamp(Rounded(start.height * fits), 1, photo.height)};
  }
  return PlacedAround(photo, size, start.left + start.width / 2.0, start.top + start.height / 2.0);
}

}  // namespace hiyomi
