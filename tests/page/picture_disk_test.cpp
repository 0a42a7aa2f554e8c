#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QRgb>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "page/month_page.h"
#include "page/picture_decode.h"
#include "page/picture_file.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

// A file of some 35 to 46 MB: larger than any file of the formats read row by row
// that is held in memory.
QImage LargePattern() {
  QImage image(3400, 3400, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] = qRgba(x * 7, y * 3, x + y, 128 + (x ^ y) % 128);
  }
  return image;
}

// Stored without compression, so that the file is as large as its pixels.
QByteArray Uncompressed(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setCompression(0);
  EXPECT_TRUE(writer.write(image));
  return bytes;
}

PictureBytes ReadFile(const std::string& path) {
  PictureFileOpening opening = PictureFile::Open(path);
  EXPECT_TRUE(opening.file) << opening.error;
  if (!opening.file) return {};
  PictureFileBytes read = opening.file->Read();
  EXPECT_TRUE(read.bytes) << read.error;
  return read.bytes.value_or(PictureBytes());
}

PictureNeed PrintNeed() {
  PictureNeed need = OwnSizeNeed(std::vector{QPoint(0, 0)});
  need.fit = PictureFit::Cover;
  need.box = QSize(40, 30);
  need.dpi = 2 * kPageDpi;
  return need;
}

struct DiskCase {
  const char* name;
  QByteArray bytes;
  std::string cutShort;  // how the error begins when the file is cut short
};

std::vector<DiskCase> LargeFiles() {
  const QImage image = LargePattern();
  // Qt's TIFF writer puts the directory after the pixels, so that the
  // half of the file left holds no picture.
  return {{"large.png", Uncompressed(image, "png"), "the file is cut short"},
          {"large.tif", Uncompressed(image, "tiff"), "cannot read the picture: "},
          {"large.ppm", Uncompressed(image.convertToFormat(QImage::Format_RGB32), "ppm"), "the file is cut short"}};
}

// A large file is read from disk as it is decoded, and draws as its bytes
// in memory do, for print and for the screen; a part that moves is decoded
// again from the file.
TEST(PictureOnDisk, DrawsAsTheSameBytesInMemory) {
  const test::PictureFolder folder;
  for (const DiskCase& c : LargeFiles()) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.bytes.size(), 32 << 20);
    const PictureBytes onDisk = ReadFile(folder.Write(c.name, c.bytes));
    ASSERT_FALSE(onDisk.inMemory());
    EXPECT_EQ(onDisk.size(), c.bytes.size());
    for (const PictureNeed& need : {PrintNeed(), OwnSizeNeed(std::vector{QPoint(-1200, -700)})}) {
      const PictureDecodeResult fromDisk = DecodePictureFor(onDisk, need);
      const PictureDecodeResult fromMemory = DecodePictureFor(c.bytes, need);
      ASSERT_TRUE(fromDisk.picture) << fromDisk.error;
      ASSERT_TRUE(fromMemory.picture) << fromMemory.error;
      EXPECT_EQ(fromDisk.picture->picture, fromMemory.picture->picture);
      EXPECT_EQ(fromDisk.picture->offset, fromMemory.picture->offset);
      EXPECT_FALSE(fromDisk.picture->encoded.inMemory());
    }
  }
}

// A file cut short after it was opened, as by another program writing it,
// is an error that says so.
TEST(PictureOnDisk, AFileCutShortAfterOpeningIsAnError) {
  const test::PictureFolder folder;
  for (const DiskCase& c : LargeFiles()) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Write(c.name, c.bytes);
    const PictureBytes onDisk = ReadFile(path);
    std::filesystem::resize_file(path, std::uintmax_t(c.bytes.size() / 2));
    const PictureDecodeResult result = DecodePictureFor(onDisk, PrintNeed());
    EXPECT_FALSE(result.picture);
    EXPECT_EQ(result.error.substr(0, c.cutShort.size()), c.cutShort);
  }
}

}  // namespace
}  // namespace hiyomi
