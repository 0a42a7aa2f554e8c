/*
 * Checks the arithmetic of picture crops with tables of numbers: reading and writing them as text,
 * clamping them to a photo, and placing them for a box by centring, panning and zooming. An empty
 * crop, {}, stands for "none"; pan and zoom then start from the centred crop. Several tables share
 * one photo and one box, so a result of one test comes back as the input of another.
 */
#include "layout/picture_crop.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace hiyomi {

// Stands outside the unnamed namespace because gtest looks for it in the namespace of PictureCrop;
// without it a failure would print raw bytes.
std::ostream& operator<<(std::ostream& out, const PictureCrop& crop) {
  return out << "{" << crop.left << ", " << crop.top << ", " << crop.width << ", " << crop.height << "}";
}

namespace {

constexpr PixelSize kPortrait{3000, 4000};
// A part of these proportions as wide as the portrait photo is 3000 * 180 / 455 = 1187 high;
// centred, it starts at (4000 - 1187) / 2 = 1406.
constexpr PixelSize kWideBox{455, 180};

struct TextCase {
  const char* text;
  PictureCrop crop;
};

TEST(PictureCrop, ReadsFourNumbersAndAnythingElseAsNone) {
  // Left and top may be negative, width and height must be above 0, and a number beyond int spoils
  // the whole text.
  const TextCase cases[] = {
      {"10,20,300,200", {10, 20, 300, 200}},
      {"-5,-6,7,8", {-5, -6, 7, 8}},
      {"0,0,2147483647,1", {0, 0, INT_MAX, 1}},
      {"", {}},
      {"1,2,3", {}},
      {"1,2,3,4,5", {}},
      {"1,2,3,4,", {}},
      {"1, 2,3,4", {}},
      {"+1,2,3,4", {}},
      {"1,2,3,4x", {}},
      {"a,b,c,d", {}},
      {"1,2,0,4", {}},
      {"1,2,3,-4", {}},
      {"2147483648,0,1,1", {}},
      {"1.5,2,3,4", {}},
  };
  for (const TextCase& c : cases) EXPECT_EQ(ParseCrop(c.text), c.crop) << c.text;
}

TEST(PictureCrop, WritesWhatItReadsAndNothingForNone) {
  for (const PictureCrop crop : {PictureCrop{10, 20, 300, 200}, PictureCrop{-5, -6, 7, 8}}) {
    EXPECT_EQ(ParseCrop(FormatCrop(crop)), crop) << crop;
  }
  EXPECT_EQ(FormatCrop({10, 20, 300, 200}), "10,20,300,200");
  EXPECT_EQ(FormatCrop({}), "");
  // A width of 0 makes it none, whatever left and top say.
  EXPECT_EQ(FormatCrop({5, 5, 0, 9}), "");
}

struct ClampCase {
  const char* name;
  PictureCrop crop;
  PictureCrop clamped;
};

TEST(PictureCrop, ClampKeepsThePartOnThePhoto) {
  const PixelSize photo{600, 400};
  const ClampCase cases[] = {
      {"inside", {10, 20, 300, 200}, {10, 20, 300, 200}},
      {"over the right and bottom", {500, 300, 300, 200}, {500, 300, 100, 100}},
      {"over the left and top", {-50, -20, 100, 100}, {0, 0, 50, 80}},
      {"larger than the photo", {-1, -1, 9999, 9999}, {0, 0, 600, 400}},
      {"beside the photo", {600, 0, 10, 10}, {}},
      {"without area", {10, 10, 0, 10}, {}},
      {"far off", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {}},
      {"from far left", {INT_MIN, 0, INT_MAX, 10}, {}},
  };
  // In "over the left and top" the right edge is -50 + 100 = 50 and the bottom -20 + 100 = 80,
  // which leaves 50 by 80 at the corner. In "far off" left plus width does not fit an int, so the
  // edges need a wider type.
  for (const ClampCase& c : cases) EXPECT_EQ(ClampCrop(c.crop, photo), c.clamped) << c.name;
  EXPECT_EQ(ClampCrop({0, 0, 10, 10}, {}), PictureCrop{});
}

struct CentredCase {
  const char* name;
  PixelSize photo;
  PixelSize box;
  PictureFit fit;
  PictureCrop crop;
};

TEST(PictureCrop, CentredCropIsWhatABoxTakesWithoutOne) {
  const CentredCase cases[] = {
      {"wide photo, cover", {6000, 4000}, kWideBox, PictureFit::Cover, {0, 813, 6000, 2374}},
      {"portrait photo, cover", kPortrait, kWideBox, PictureFit::Cover, {0, 1406, 3000, 1187}},
      {"narrow box, cover", {400, 100}, {100, 100}, PictureFit::Cover, {150, 0, 100, 100}},
      {"contain", kPortrait, kWideBox, PictureFit::Contain, {0, 0, 3000, 4000}},
      {"stretch", kPortrait, kWideBox, PictureFit::Stretch, {0, 0, 3000, 4000}},
      {"cover without a box", kPortrait, {0, 180}, PictureFit::Cover, {0, 0, 3000, 4000}},
      {"no photo", {}, kWideBox, PictureFit::Cover, {}},
  };
  // A box with a width of 0 has no proportions to cut to, so the whole photo is taken.
  for (const CentredCase& c : cases) EXPECT_EQ(CentredCrop(c.photo, c.box, c.fit), c.crop) << c.name;
}

TEST(PictureCrop, CropAroundAPointShrinksByTheZoomAndStaysOnThePhoto) {
  EXPECT_EQ(CropAround(kPortrait, kWideBox, PictureFit::Cover, 1500, 2000, 1), (PictureCrop{0, 1406, 3000, 1187}));
  // Zoom 2 halves the largest part to 1500 by 594; around y = 600 it starts at 600 - 297 = 303.
  EXPECT_EQ(CropAround(kPortrait, kWideBox, PictureFit::Cover, 1500, 600, 2), (PictureCrop{750, 303, 1500, 594}));
  EXPECT_EQ(CropAround(kPortrait, kWideBox, PictureFit::Cover, 0, 0, 2), (PictureCrop{0, 0, 1500, 594}));
  // A point far outside pushes the part into the corner: 3000 - 750 = 2250 and 4000 - 297 = 3703.
  EXPECT_EQ(CropAround(kPortrait, kWideBox, PictureFit::Cover, 1e12, 1e12, 4), (PictureCrop{2250, 3703, 750, 297}));
  // Less than 1 zooms no further out than the largest part.
  EXPECT_EQ(CropAround(kPortrait, kWideBox, PictureFit::Contain, 10, 10, 0.5), (PictureCrop{0, 0, 3000, 4000}));
}

struct PanCase {
  const char* name;
  PictureCrop crop;
  int dx;
  int dy;
  PictureCrop panned;
};

TEST(PictureCrop, PanMovesTheCropAndStopsAtTheEdges) {
  const PanCase cases[] = {
      {"within the photo", {100, 200, 1000, 400}, 50, -60, {150, 140, 1000, 400}},
      {"to the top", {0, 1406, 3000, 1187}, 0, -5000, {0, 0, 3000, 1187}},
      {"to the bottom right", {100, 200, 1000, 400}, INT_MAX, INT_MAX, {2000, 3600, 1000, 400}},
      {"to the top left", {100, 200, 1000, 400}, INT_MIN, INT_MIN, {0, 0, 1000, 400}},
      {"none starts from the centred crop", {}, 0, -100, {0, 1306, 3000, 1187}},
      {"one over the edge is clamped first", {-500, 3900, 1000, 400}, 10, 0, {10, 3900, 500, 100}},
  };
  for (const PanCase& c : cases) {
    // dx and dy move the crop, not the photo: top 200 with dy -60 gives 140. INT_MAX and INT_MIN
    // must stop at an edge and not wrap round.
    EXPECT_EQ(PanCrop(c.crop, kPortrait, kWideBox, PictureFit::Cover, c.dx, c.dy), c.panned) << c.name;
  }
}

struct ZoomCase {
  const char* name;
  PictureCrop crop;
  PictureFit fit;
  // Multiplies the size of the crop, so a factor below 1 shows less of the photo; the zoom of
  // CropAround works the other way.
  double factor;
  PictureCrop zoomed;
};

TEST(PictureCrop, ZoomScalesAboutTheCentreWithinThePhoto) {
  const ZoomCase cases[] = {
      {"in, cover", {0, 1406, 3000, 1187}, PictureFit::Cover, 0.5, {750, 1703, 1500, 593}},
      {"out, cover, as far as the photo allows", {750, 1703, 1500, 594}, PictureFit::Cover, 10,
       {0, 1406, 3000, 1187}},
      // A crop of other proportions takes the box's.
      {"cover, box proportions", {1000, 1000, 1000, 1000}, PictureFit::Cover, 1, {1000, 1302, 1000, 396}},
      {"near the edge shifts inside", {0, 0, 1500, 594}, PictureFit::Cover, 2, {0, 0, 3000, 1187}},
      {"contain keeps the crop's proportions", {1000, 1000, 1000, 500}, PictureFit::Contain, 2,
       {500, 750, 2000, 1000}},
      {"contain never larger than the photo", {1000, 1000, 1000, 500}, PictureFit::Contain, 100,
       {0, 500, 3000, 1500}},
      {"none zooms from the centred crop", {}, PictureFit::Cover, 0.5, {750, 1703, 1500, 593}},
      {"at least a pixel", {10, 10, 20, 20}, PictureFit::Stretch, 1e-9, {19, 19, 1, 1}},
      {"a factor that is no size keeps the crop", {10, 10, 20, 20}, PictureFit::Stretch, 0, {10, 10, 20, 20}},
  };
  for (const ZoomCase& c : cases) {
    // In the box proportions row the centre 1500, 1500 stays and the height becomes 1000 * 180 /
    // 455 = 396, so top is 1500 - 198 = 1302. Near an edge the crop is shifted inside, not cut.
    EXPECT_EQ(ZoomCrop(c.crop, kPortrait, kWideBox, c.fit, c.factor), c.zoomed) << c.name;
  }
}

}  // namespace
}  // namespace hiyomi
