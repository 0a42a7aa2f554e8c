#include "page/picture_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <string>
#include <vector>

#include "page/picture_decode.h"
#include "page/picture_integrity.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

PictureFileBytes ReadPictureFile(const std::string& path) {
  PictureFileOpening opening = PictureFile::Open(path);
  if (!opening.file) return {std::nullopt, opening.error};
  return opening.file->Read();
}

// In part and fitted, for the screen and for print.
std::vector<PictureNeed> Needs() {
  return {OwnSizeNeed(std::vector{QPoint(-1500, -900)}),
          PictureNeed{std::nullopt, PictureFit::Contain, QSize(300, 200), 96},
          PictureNeed{std::nullopt, PictureFit::Cover, QSize(300, 200), 600}};
}

// A bitmap too large to hold is read from the disk row by row, from its
// bottom as it is stored, and drawn as the same bytes held in memory are.
TEST(PictureFile, ALargeBitmapIsDrawnFromTheDiskAsFromMemory) {
  const test::PictureFolder folder;
  const std::string path = folder.Save("large.bmp", test::PatternImage(4096, 2800));
  const PictureFileBytes read = ReadPictureFile(path);
  ASSERT_TRUE(read.bytes) << read.error;
  ASSERT_FALSE(read.bytes->inMemory());
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const PictureBytes held(file.readAll());
  for (const PictureNeed& need : Needs()) {
    const PictureDecodeResult fromDisk = DecodePictureFor(*read.bytes, need);
    const PictureDecodeResult fromMemory = DecodePictureFor(held, need);
    ASSERT_TRUE(fromDisk.picture) << fromDisk.error;
    ASSERT_TRUE(fromMemory.picture) << fromMemory.error;
    EXPECT_EQ(fromDisk.picture->offset, fromMemory.picture->offset);
    EXPECT_TRUE(fromDisk.picture->picture == fromMemory.picture->picture);
  }

  ASSERT_TRUE(QFile::resize(QString::fromStdString(path), file.size() - 1000));
  const PictureFileBytes cut = ReadPictureFile(path);
  ASSERT_TRUE(cut.bytes) << cut.error;
  ASSERT_FALSE(cut.bytes->inMemory());
  EXPECT_EQ(DecodePictureFor(*cut.bytes, Needs().back()).error, "the file is cut short");
}

void PutLittle32(QByteArray& bytes, qsizetype at, quint32 value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// A run-length coded bitmap of 6000 x 3000 pixels of one colour each, to
// be over 32 MB.
QByteArray LargeRunLengthBitmap() {
  constexpr int kWidth = 6000, kHeight = 3000;
  QByteArray bmp(14 + 40 + 8, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  PutLittle32(bmp, 10, static_cast<quint32>(bmp.size()));
  PutLittle32(bmp, 14, 40);
  PutLittle32(bmp, 18, kWidth);
  PutLittle32(bmp, 22, kHeight);
  bmp[26] = 1;  // planes
  bmp[28] = 8;  // bits a pixel
  PutLittle32(bmp, 30, 1);           // run-length coded, a byte a pixel
  PutLittle32(bmp, 46, 2);           // colours used
  PutLittle32(bmp, 58, 0x00FF0000);  // colour 1: red
  const QByteArray row = QByteArray("\x01\x01", 2).repeated(kWidth) + QByteArray(2, '\0');
  bmp += row.repeated(kHeight) + QByteArray("\x00\x01", 2);
  PutLittle32(bmp, 2, static_cast<quint32>(bmp.size()));
  return bmp;
}

// Its codes are walked to their end before it is read, which takes them
// all in memory.
TEST(PictureFile, ALargeRunLengthCodedBitmapIsHeld) {
  const test::PictureFolder folder;
  const PictureFileBytes read = ReadPictureFile(folder.Write("coded.bmp", LargeRunLengthBitmap()));
  ASSERT_TRUE(read.bytes) << read.error;
  EXPECT_GT(read.bytes->size(), 32 << 20);
  EXPECT_TRUE(read.bytes->inMemory());
  EXPECT_TRUE(EncodedPictureComplete(*read.bytes));
}

}  // namespace
}  // namespace hiyomi
