/*
 * Checks how a packed DIB, an information header followed by its tables and pixels, becomes a
 * bitmap file. The tests build small blocks by hand with MakeDib, which sets header fields through
 * Put, and read results back with Field. They go from the pixel offset, through the 14-byte file
 * header that carries it, to the file on disk. The file tests work in temporary folders and look
 * at the folder's entries as well as the file's bytes, so a stray file shows up too.
 */
#include "export/bitmap_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "test_files.h"

namespace hiyomi {
namespace {

using testing::FolderEntries;
using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

// Stores the low size bytes of value with the lowest byte first: 1078 (0x436) in four bytes
// becomes 36 04 00 00. There is no bounds check, so offset + size must lie within the block.
void Put(PackedDib& dib, std::size_t offset, std::size_t size, std::uint32_t value) {
  for (std::size_t i = 0; i < size; ++i) dib[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A block that starts with an information header of headerSize bytes and
// holds extra bytes after it.
PackedDib MakeDib(std::uint32_t headerSize, int bitCount, std::uint32_t compression, std::uint32_t coloursUsed,
                  std::size_t extra = 16) {
  // At least 40 bytes, so that the colour count written at offset 32 fits even when headerSize is
  // smaller. The filler is not zero, so a byte that no Put below sets reads as 0x5A and cannot
  // pass for a zero field.
  PackedDib dib(std::max<std::size_t>(headerSize, 40) + extra, 0x5A);
  Put(dib, 0, 4, headerSize);
  Put(dib, 4, 4, 2);
  Put(dib, 8, 4, 2);
  Put(dib, 12, 2, 1);
  Put(dib, 14, 2, static_cast<std::uint32_t>(bitCount));
  Put(dib, 16, 4, compression);
  Put(dib, 32, 4, coloursUsed);
  return dib;
}

// The inverse of Put: joins size bytes, lowest first, into one number. The bytes must be there,
// which is why the file tests assert the length before they call it.
std::uint32_t Field(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  return value;
}

struct OffsetCase {
  std::uint32_t headerSize;
  int bitCount;
  std::uint32_t compression;
  std::uint32_t coloursUsed;
  std::uint32_t pixelOffset;
};

// GoogleTest finds this overload through the argument's namespace and prints a failing case by its
// fields instead of as raw bytes.
void PrintTo(const OffsetCase& c, std::ostream* out) {
  *out << "biSize " << c.headerSize << ", " << c.bitCount << " bits, compression " << c.compression
       << ", biClrUsed " << c.coloursUsed;
}

class PixelOffset : public ::testing::TestWithParam<OffsetCase> {};

// The expected offset is 14 for the file header, plus the information header, plus 12 for colour
// masks where they follow a 40-byte header, plus 4 for each colour table entry. With 8 bits and no
// count given that is 14 + 40 + 256 * 4 = 1078; with 32 bits and compression 3 it is 14 + 40 + 12
// = 66.
TEST_P(PixelOffset, FollowsHeaderMasksAndColourTable) {
  const OffsetCase& c = GetParam();
  EXPECT_EQ(BitmapPixelOffset(MakeDib(c.headerSize, c.bitCount, c.compression, c.coloursUsed)), c.pixelOffset);
}

INSTANTIATE_TEST_SUITE_P(BitDepths, PixelOffset,
                         ::testing::Values(OffsetCase{40, 24, 0, 0, 54},     // no colour table
                                           OffsetCase{40, 8, 0, 0, 1078},    // 256 entries by default
                                           OffsetCase{40, 8, 0, 16, 118},    // entries as used
                                           OffsetCase{40, 4, 0, 0, 118},     // 16 entries
                                           OffsetCase{40, 1, 0, 0, 62},      // 2 entries
                                           OffsetCase{40, 32, 3, 0, 66},     // three colour masks
                                           OffsetCase{40, 32, 0, 0, 54},     //
                                           OffsetCase{40, 16, 3, 0, 66},     //
                                           OffsetCase{40, 16, 0, 0, 54},     //
                                           OffsetCase{40, 16, 0, 2, 62},     // a table at any depth
                                           OffsetCase{40, 24, 0, 2, 62},     //
                                           OffsetCase{40, 32, 0, 2, 62},     //
                                           OffsetCase{40, 0, 0, 0, 54},      // depth 0: no default table
                                           OffsetCase{124, 32, 3, 0, 138},   // V5 header holds its masks
                                           OffsetCase{108, 8, 0, 0, 1146}));  // V4 header, 256 entries

TEST(PixelOffset, ShortBlockReadsOnlyTheBytesItHas) {
  // With no bytes at all the header size counts as 0, which leaves the 14 bytes of the file
  // header.
  EXPECT_EQ(BitmapPixelOffset(PackedDib{}), 14u);
  // The braces make a block of three bytes, not of 40. The header size lacks its top byte, which
  // counts as zero, so the result is 14 + 40.
  EXPECT_EQ(BitmapPixelOffset(PackedDib{40, 0, 0}), 54u);

  // Header size and the low byte of the depth, the rest cut off: 8 bits,
  // so the default table of 256 entries.
  PackedDib cut = MakeDib(40, 8, 3, 16);
  // Byte 14 is the last one kept. The compression at 16 and the colour count at 32 are gone, so
  // neither the masks nor the 16 entries asked for above may show in the offset.
  cut.resize(15);
  // Asks the vector to give up its spare capacity, so that a read past byte 14 leaves the
  // allocation, where a memory checker can notice it.
  cut.shrink_to_fit();
  EXPECT_EQ(BitmapPixelOffset(cut), 14u + 40 + 1024);
}

TEST(BitmapFileHeader, CarriesTypeSizeAndOffset) {
  // The block is 40 + 1000 = 1040 bytes, so the file size field must say 1054. The 16 colours used
  // put the pixels at 14 + 40 + 64 = 118.
  const PackedDib dib = MakeDib(40, 8, 0, 16, 1000);
  const std::array<std::uint8_t, 14> header = BitmapFileHeader(dib);
  const std::vector<std::uint8_t> bytes(header.begin(), header.end());
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(Field(bytes, 2, 4), dib.size() + 14);
  // The four bytes between the size and the offset are reserved in the format and stay zero.
  EXPECT_EQ(Field(bytes, 6, 4), 0u);
  EXPECT_EQ(Field(bytes, 10, 4), 118u);
}

TEST(WriteBitmapFile, FileIsTheHeaderThenTheWholeBlock) {
  TemporaryFolder folder;
  // Bytes after the bitmap proper belong to the block and are kept.
  const PackedDib dib = MakeDib(40, 24, 0, 0, 37);
  const std::string name = folder / "Image01.bmp";

  ASSERT_TRUE(WriteBitmapFile(name, dib));

  const std::vector<std::uint8_t> file = ReadBytes(name);
  ASSERT_EQ(file.size(), dib.size() + 14);
  EXPECT_EQ(Field(file, 2, 4), file.size());
  EXPECT_EQ(Field(file, 10, 4), 54u);
  EXPECT_TRUE(std::equal(dib.begin(), dib.end(), file.begin() + 14));
}

TEST(WriteBitmapFile, SecondWriteReplacesTheFirst) {
  TemporaryFolder folder;
  const std::string name = folder / "Image01.bmp";
  // The first file is 5054 bytes long and the second 64. Writing over the start of the old file
  // without cutting it would leave the old tail and fail the size check below.
  ASSERT_TRUE(WriteBitmapFile(name, MakeDib(40, 8, 0, 0, 5000)));
  const PackedDib second = MakeDib(40, 24, 0, 0, 10);
  ASSERT_TRUE(WriteBitmapFile(name, second));

  const std::vector<std::uint8_t> file = ReadBytes(name);
  ASSERT_EQ(file.size(), second.size() + 14);
  EXPECT_TRUE(std::equal(second.begin(), second.end(), file.begin() + 14));
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Image01.bmp"});
}

TEST(WriteBitmapFile, NullHandleTouchesNothing) {
  TemporaryFolder folder;
  const std::vector<std::uint8_t> earlier = {'B', 'M', 1, 2, 3};
  WriteBytes(folder / "Image01.bmp", earlier);

  // An empty optional stands for a missing block. The first call must leave an existing file as it
  // was, the second must not create a new one.
  EXPECT_FALSE(WriteBitmapFile(folder / "Image01.bmp", std::nullopt));
  EXPECT_FALSE(WriteBitmapFile(folder / "Image02.bmp", std::nullopt));

  EXPECT_EQ(ReadBytes(folder / "Image01.bmp"), earlier);
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"Image01.bmp"});
}

TEST(WriteBitmapFile, MissingFolderWritesNothing) {
  TemporaryFolder folder;
  // The Html folder does not exist, and the write is expected to fail rather than create it.
  EXPECT_FALSE(WriteBitmapFile(folder / "Html/Image01.bmp", MakeDib(40, 24, 0, 0)));
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

TEST(WriteBitmapFile, RelativeNameIsUnderTheWorkingFolder) {
  TemporaryFolder folder;
  std::filesystem::create_directory(folder / "Html");
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  // The result is kept and checked only after the working folder is restored, because that folder
  // belongs to the whole process and later tests would run in it.
  const bool written = WriteBitmapFile("Html/Image07.bmp", MakeDib(40, 24, 0, 0));
  std::filesystem::current_path(saved);

  EXPECT_TRUE(written);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Html/Image07.bmp"));
}

}  // namespace
}  // namespace hiyomi
