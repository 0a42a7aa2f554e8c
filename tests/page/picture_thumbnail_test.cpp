/*
 * Checks which source MakePictureThumbnail draws on by giving the photo and its embedded thumbnail
 * different solid colours, so a pixel of the result tells them apart. Cases() builds the JPEG
 * bytes in memory, and the parameterized test writes each to a folder and compares size and
 * colours. A separate test covers a path with no file behind it.
 */
#include "page/picture_thumbnail.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <string>

#include "page_test_support.h"

namespace hiyomi {
namespace {

using test::CloseColors;
using test::JpegBytes;
using test::JpegWithExifThumbnail;
using test::PictureFolder;
using test::SolidImage;

constexpr QRgb kPhoto = 0xFFC02020;
constexpr QRgb kThumbnail = 0xFF2040C0;
constexpr QRgb kCorner = 0xFF20C040;

// A thumbnail in its colour with its top-left quarter in another, to see
// how it was turned.
QImage MarkedThumbnail(int width, int height) {
  QImage image = SolidImage(width, height, QColor::fromRgb(kThumbnail));
  // The temporary painter is destroyed at the end of this statement, so painting is over before
  // the image is returned.
  QPainter(&image).fillRect(0, 0, width / 2, height / 2, QColor::fromRgb(kCorner));
  return image;
}

struct ThumbnailCase {
  const char* name;
  QByteArray file;
  QSize box;
  QSize size;        // of the thumbnail made
  QRgb colour;       // the photo's or the embedded thumbnail's, away from the marked corner
  QPoint corner{};   // where the thumbnail's marked corner lands, for an embedded one
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const ThumbnailCase& c, std::ostream* out) { *out << c.name; }

class MakePictureThumbnailCases : public testing::TestWithParam<ThumbnailCase> {};

TEST_P(MakePictureThumbnailCases, TakesTheEmbeddedThumbnailWhenItIsLargeEnough) {
  const ThumbnailCase& c = GetParam();
  PictureFolder folder;
  const PictureThumbnail made = MakePictureThumbnail(folder.Write("photo.jpg", c.file), c.box);
  ASSERT_FALSE(made.image.isNull()) << made.error;
  EXPECT_EQ(made.image.size(), c.size);
  // The lower left quarter stays unmarked in the three orientations used: the mark lands top left
  // for 1, top right for 6 and bottom right for 3. Orientation 8 would bring it here and need
  // another point.
  const QPoint inside(c.size.width() / 4, c.size.height() * 3 / 4);
  EXPECT_TRUE(CloseColors(made.image.pixel(inside), c.colour, 24)) << std::hex << made.image.pixel(inside);
  if (c.colour == kThumbnail) {
    EXPECT_TRUE(CloseColors(made.image.pixel(c.corner), kCorner, 24)) << std::hex << made.image.pixel(c.corner);
  }
}

// Box size alone does not decide the source: 160x120 is taken for a 320 box and left unenlarged,
// while 100x75 is refused for a 200 box, the same ratio.
std::vector<ThumbnailCase> Cases() {
  const QImage photo = SolidImage(640, 480, QColor::fromRgb(kPhoto));
  const QByteArray camera = JpegBytes(MarkedThumbnail(160, 120));
  const QByteArray small = JpegBytes(MarkedThumbnail(100, 75));
  QByteArray cut = camera;
  // Keeps the first half, so the data still starts as a JPEG but ends early; camera itself is
  // unchanged.
  cut.chop(cut.size() / 2);
  return {
      {"CameraThumbnail", JpegWithExifThumbnail(photo, 1, camera), {96, 96}, {96, 72}, kThumbnail, {2, 2}},
      {"TurnedAQuarter", JpegWithExifThumbnail(photo, 6, camera), {96, 96}, {72, 96}, kThumbnail, {69, 2}},
      {"TurnedHalfWay", JpegWithExifThumbnail(photo, 3, camera), {96, 96}, {96, 72}, kThumbnail, {93, 69}},
      {"LargerThanTheBox", JpegWithExifThumbnail(photo, 1, camera), {320, 320}, {160, 120}, kThumbnail, {2, 2}},
      {"SmallButReachingTheBox", JpegWithExifThumbnail(photo, 1, small), {64, 64}, {64, 48}, kThumbnail, {2, 2}},
      {"TooSmallForTheBox", JpegWithExifThumbnail(photo, 1, small), {200, 200}, {200, 150}, kPhoto},
      {"ThumbnailNoPicture", JpegWithExifThumbnail(photo, 1, "\xFF\xD8 not a picture"), {96, 96}, {96, 72}, kPhoto},
      {"ThumbnailCutShort", JpegWithExifThumbnail(photo, 1, cut), {96, 96}, {96, 72}, kPhoto},
      {"NoExif", JpegBytes(photo), {96, 96}, {96, 72}, kPhoto},
  };
}

// The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Files, MakePictureThumbnailCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ThumbnailCase>& info) { return std::string(info.param.name); });

TEST(MakePictureThumbnail, AFileThatCannotBeReadGivesTheReason) {
  PictureFolder folder;
  const PictureThumbnail missing = MakePictureThumbnail(folder.path("missing.jpg"), {96, 96});
  EXPECT_TRUE(missing.image.isNull());
  EXPECT_FALSE(missing.error.empty());
}

}  // namespace
}  // namespace hiyomi
