/*
 * Checks that an image is packed into a 24-bit DIB: a 40-byte header, then rows from the bottom
 * up, each padded to a multiple of four bytes. Pattern supplies images whose misplaced pixels can
 * be noticed, and Field reads header values back. Small images are compared byte by byte, while
 * the round trip at the end writes the block with WriteBitmapFile and lets Qt decode it, so that
 * an independent reader confirms the layout.
 */
#include "export/dib_packer.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <ostream>
#include <string>

#include "export/bitmap_file.h"
#include "test_files.h"

namespace hiyomi {
namespace {

using testing::TemporaryFolder;

std::uint32_t Field(const PackedDib& dib, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(dib[offset + i]) << (8 * i);
  return value;
}

// An image in which every pixel has its own colour, so that a row or column
// out of place shows.
QImage Pattern(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    // Each channel wraps at 256 and depends on x and y in its own way, so swapped channels show as
    // well: pixel (1, 0) has red 7, green 0 and blue 1.
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 13) & 0xFF, (x + y * 3) & 0xFF));
  }
  return image;
}

TEST(PackDib, NullImageGivesNoHandle) { EXPECT_FALSE(PackDib(QImage()).has_value()); }

TEST(PackDib, HeaderDescribesA24BitBottomUpBitmap) {
  const std::optional<PackedDib> dib = PackDib(Pattern(455, 465));
  ASSERT_TRUE(dib.has_value());
  const std::size_t stride = 1368;  // 455 * 3 = 1365, padded to 4
  EXPECT_EQ(dib->size(), 40 + stride * 465);
  EXPECT_EQ(Field(*dib, 0, 4), 40u);
  EXPECT_EQ(Field(*dib, 4, 4), 455u);
  // A positive height is what marks the rows as running bottom up; a top-down bitmap would store
  // it negative.
  EXPECT_EQ(Field(*dib, 8, 4), 465u);
  EXPECT_EQ(Field(*dib, 12, 2), 1u);
  EXPECT_EQ(Field(*dib, 14, 2), 24u);
  EXPECT_EQ(Field(*dib, 16, 4), 0u);
  EXPECT_EQ(Field(*dib, 20, 4), stride * 465);
  EXPECT_EQ(Field(*dib, 32, 4), 0u);
  EXPECT_EQ(BitmapPixelOffset(*dib), 54u);
}

TEST(PackDib, RowsRunBottomUpInBlueGreenRedOrder) {
  QImage image(2, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(1, 2, 3));
  image.setPixel(1, 0, qRgb(4, 5, 6));
  image.setPixel(0, 1, qRgb(7, 8, 9));
  image.setPixel(1, 1, qRgb(10, 11, 12));

  const PackedDib dib = *PackDib(image);

  const std::vector<std::uint8_t> rows(dib.begin() + 40, dib.end());
  // The bottom row comes first, with (7, 8, 9) stored as 9, 8, 7. Its 6 bytes are filled up to 8
  // with two zeros.
  EXPECT_EQ(rows, (std::vector<std::uint8_t>{9, 8, 7, 12, 11, 10, 0, 0, 3, 2, 1, 6, 5, 4, 0, 0}));
}

TEST(PackDibInto, ReusedBufferGivesTheSameBlockAsANewOne) {
  PackedDib buffer;
  // Leaves 636160 bytes of old content in the buffer. The 5 by 3 image needs only 40 + 16 * 3 =
  // 88, so the second call must shrink the block and clear the padding byte of each row.
  ASSERT_TRUE(PackDibInto(Pattern(455, 465), buffer));
  const QImage smaller = Pattern(5, 3);  // rows padded by one byte
  ASSERT_TRUE(PackDibInto(smaller, buffer));
  EXPECT_EQ(buffer, *PackDib(smaller));

  // A null image is refused, and the buffer keeps the block from the call before.
  EXPECT_FALSE(PackDibInto(QImage(), buffer));
  EXPECT_EQ(buffer, *PackDib(smaller));
}

TEST(PackDib, OtherPixelFormatsPackAsTheirColours) {
  const QImage page = Pattern(7, 4);
  EXPECT_EQ(*PackDib(page.convertToFormat(QImage::Format_RGB888)), *PackDib(page));
  // The page is opaque, so premultiplying by alpha changes no colour and the blocks can match
  // exactly.
  EXPECT_EQ(*PackDib(page.convertToFormat(QImage::Format_ARGB32_Premultiplied)), *PackDib(page));
}

}  // namespace
}  // namespace hiyomi

// Sits outside the hiyomi namespace because QSize is a global type, and GoogleTest looks for
// PrintTo in the namespace of the argument's type.
void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }

namespace hiyomi {
namespace {

class PackDibRoundTrip : public ::testing::TestWithParam<QSize> {};

TEST_P(PackDibRoundTrip, WrittenFileDecodesToTheSamePixels) {
  TemporaryFolder folder;
  const QImage page = Pattern(GetParam().width(), GetParam().height());
  const std::string name = folder / "Image01.bmp";

  ASSERT_TRUE(WriteBitmapFile(name, PackDib(page)));

  QImage decoded(QString::fromStdString(name));
  ASSERT_FALSE(decoded.isNull());
  // QImage's comparison also takes the pixel format into account, so the decoded image is brought
  // to the format of Pattern first.
  EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), page);
}

// Every padding of a row: widths 1 to 4 and the page's own size.
INSTANTIATE_TEST_SUITE_P(RowPaddings, PackDibRoundTrip,
                         ::testing::Values(QSize(1, 1), QSize(2, 3), QSize(3, 2), QSize(4, 5), QSize(455, 465)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                           return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace hiyomi
