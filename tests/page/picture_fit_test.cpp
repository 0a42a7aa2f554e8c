/*
 * Checks the arithmetic that places a picture in a box: where it is drawn and which of its pixels
 * are used. A table of cases runs through one parameterised test, and separate tests cover the
 * mapping of preset numbers and rectangles too large for int coordinates.
 */
#include "page/picture_fit.h"

#include <gtest/gtest.h>

#include <limits>

namespace hiyomi {
namespace {

// The box and the drawn rectangle share the page's coordinates, while source and crop are in the
// picture's own pixels. A case without a crop leaves it empty, which counts as no crop.
struct FitCase {
  const char* name;
  QSize picture;
  QRect box;
  PictureFit fit;
  QRect drawn;
  QRect source;
  PictureCrop crop{};
};

class FitPictureCases : public testing::TestWithParam<FitCase> {};

TEST_P(FitPictureCases, DrawnRectangleAndSourcePart) {
  const FitCase& c = GetParam();
  const FittedPicture fitted = FitPicture(c.picture, c.box, c.fit, c.crop);
  EXPECT_EQ(fitted.drawn, c.drawn);
  EXPECT_EQ(fitted.source, c.source);
}

// CoverWide fills 455 x 180 from a picture 6000 wide: 6000 * 180 / 455 gives 2374 rows, and (4000
// - 2374) / 2 puts the first at 813. ContainWide scales 4000 rows to 180, so the width becomes 270
// and the left edge (455 - 270) / 2, rounded down to 92. A crop is clamped to the picture first:
// 500 columns from 200 in a picture 300 wide leave 100.
INSTANTIATE_TEST_SUITE_P(
    Fits, FitPictureCases,
    testing::Values(
        // A 3:2 camera photo in the sample's month box: the middle band.
        FitCase{"CoverWide", {6000, 4000}, {0, 14, 455, 180}, PictureFit::Cover, {0, 14, 455, 180},
                {0, 813, 6000, 2374}},
        // A portrait photo in the same box: the middle band across.
        FitCase{"CoverTall", {3000, 4000}, {0, 14, 455, 180}, PictureFit::Cover, {0, 14, 455, 180},
                {0, 1406, 3000, 1187}},
        // A picture narrower than the box's proportions: cut left and right.
        FitCase{"CoverNarrowBox", {400, 100}, {10, 20, 100, 100}, PictureFit::Cover, {10, 20, 100, 100},
                {150, 0, 100, 100}},
        FitCase{"ContainWide", {6000, 4000}, {0, 14, 455, 180}, PictureFit::Contain, {92, 14, 270, 180},
                {0, 0, 6000, 4000}},
        FitCase{"ContainTall", {100, 400}, {0, 0, 200, 200}, PictureFit::Contain, {75, 0, 50, 200},
                {0, 0, 100, 400}},
        FitCase{"ContainSmallPictureGrows", {20, 10}, {0, 0, 200, 200}, PictureFit::Contain, {0, 50, 200, 100},
                {0, 0, 20, 10}},
        FitCase{"StretchStrip", {1, 50}, {5, 6, 64, 37}, PictureFit::Stretch, {5, 6, 64, 37}, {0, 0, 1, 50}},
        FitCase{"OwnSizeKeepsTheCorner", {6000, 4000}, {7, 8, 455, 180}, PictureFit::OwnSize,
                {7, 8, 6000, 4000}, {0, 0, 6000, 4000}},
        // A box without area leaves the picture at its own size.
        FitCase{"CoverWithoutBox", {30, 20}, {7, 8, 0, 180}, PictureFit::Cover, {7, 8, 30, 20},
                {0, 0, 30, 20}},
        // A portrait photo cropped at its top keeps the top in a wide box.
        FitCase{"CoverCropAtTheTop", {3000, 4000}, {0, 14, 455, 180}, PictureFit::Cover, {0, 14, 455, 180},
                {0, 0, 3000, 1187}, {0, 0, 3000, 1187}},
        // A crop of other proportions is cut evenly around its own centre.
        FitCase{"CoverCropCutAroundItsCentre", {3000, 4000}, {0, 0, 200, 100}, PictureFit::Cover, {0, 0, 200, 100},
                {1000, 250, 1000, 500}, {1000, 0, 1000, 1000}},
        FitCase{"ContainCropWhole", {3000, 4000}, {0, 0, 200, 200}, PictureFit::Contain, {0, 50, 200, 100},
                {100, 200, 1000, 500}, {100, 200, 1000, 500}},
        FitCase{"StretchCrop", {3000, 4000}, {5, 6, 64, 37}, PictureFit::Stretch, {5, 6, 64, 37},
                {10, 20, 30, 40}, {10, 20, 30, 40}},
        FitCase{"CropOverTheEdgeIsClamped", {300, 400}, {0, 0, 100, 100}, PictureFit::Stretch, {0, 0, 100, 100},
                {200, 0, 100, 50}, {200, -10, 500, 60}},
        FitCase{"CropWithoutAreaIsNone", {400, 100}, {10, 20, 100, 100}, PictureFit::Cover, {10, 20, 100, 100},
                {150, 0, 100, 100}, {0, 0, 0, 100}},
        FitCase{"CropBesideThePhotoIsNone", {400, 100}, {10, 20, 100, 100}, PictureFit::Cover, {10, 20, 100, 100},
                {150, 0, 100, 100}, {500, 0, 10, 10}},
        FitCase{"OwnSizeShowsTheWholePicture", {30, 20}, {7, 8, 455, 180}, PictureFit::OwnSize, {7, 8, 30, 20},
                {0, 0, 30, 20}, {1, 1, 5, 5}}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(PictureFit, PresetValues) {
  // Numbers outside the known presets, such as 3 and -1, fall back to the picture's own size.
  EXPECT_EQ(BoxFitFromPreset(0), PictureFit::OwnSize);
  EXPECT_EQ(BoxFitFromPreset(1), PictureFit::Cover);
  EXPECT_EQ(BoxFitFromPreset(2), PictureFit::Contain);
  EXPECT_EQ(BoxFitFromPreset(3), PictureFit::OwnSize);
  EXPECT_EQ(BoxFitFromPreset(-1), PictureFit::OwnSize);
  // The same number means different things by place: 1 covers a box but stretches in a cell.
  EXPECT_EQ(CellFitFromPreset(1), PictureFit::Stretch);
  EXPECT_EQ(CellFitFromPreset(2), PictureFit::OwnSize);
}

TEST(PictureFit, FarOffBoxesStayInsideQtsGeometry) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // The right edge would be twice the largest int, which QRect cannot hold, so the result has to
  // be empty rather than wrap around to somewhere on the page.
  const QRect far = BoundedRect(kMax, kMax, kMax, kMax);
  EXPECT_TRUE(far.isEmpty());
  // The width needs 64 bits, and doubling happens after the conversion so that it cannot overflow.
  // Bounding may trim the rectangle, but the part over the page, here 455 x 10, must remain.
  const QRect wide = BoundedRect(-std::int64_t{kMax}, 0, std::int64_t{kMax} * 2, 10);
  EXPECT_TRUE(wide.contains(QRect(0, 0, 455, 10)));
  // A negative width gives an empty rectangle, not one mirrored to the left.
  EXPECT_TRUE(BoundedRect(5, 5, -3, 10).isEmpty());
}

}  // namespace
}  // namespace hiyomi
