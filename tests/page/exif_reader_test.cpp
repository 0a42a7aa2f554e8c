/*
 * Builds small JPEG heads with EXIF data in either byte order, damages chosen fields, and checks
 * what the reader still returns. ExifData lays out a sound block at fixed offsets, Patched
 * overwrites fields in it, and App1 and Jpeg wrap the result in a segment and a file head. Each
 * case then goes through both JpegExif and JpegTakenAt, which must agree on the date. The offsets
 * and the order of writes in ExifData depend on each other, so they have to change together.
 */
#include "page/exif_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "page/photo_taken.h"

namespace hiyomi {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Where the parts of the EXIF data that ExifData lays out begin, from the
// start of its TIFF header.
constexpr std::size_t kFirstDirectory = 8;     // DateTime, Orientation, Exif pointer
// A directory takes 2 bytes of count, 12 for each entry and 4 for the link to the next one. The
// first, with three entries, therefore ends at 8 + 2 + 36 + 4 = 50; this one, with a single entry,
// ends at 68, and the second, with two, at 98.
constexpr std::size_t kExifDirectory = 50;     // DateTimeOriginal
constexpr std::size_t kSecondDirectory = 68;   // the thumbnail's offset and length
constexpr std::size_t kDateTime = 98;
// Each date is 19 characters and a closing zero byte, so this is 98 + 20, and the thumbnail
// follows at 118 + 20.
constexpr std::size_t kDateTimeOriginal = 118;
constexpr std::size_t kThumbnail = 138;
// Only compared byte for byte, never decoded, so it needs no real picture between its markers.
const Bytes kThumbnailBytes = {0xFF, 0xD8, 't', 'h', 'u', 'm', 'b', 0xFF, 0xD9};

// Where a directory's entry's value field lies.
constexpr std::size_t ValueOf(std::size_t directory, std::size_t entry) { return directory + 2 + 12 * entry + 8; }

// Writes numbers in one byte order, and patches them in place.
class Writer {
 public:
  explicit Writer(bool bigEndian) : big_(bigEndian) {}
  void U16(std::uint16_t value) { Put(value, 2, bytes.size()); }
  void U32(std::uint32_t value) { Put(value, 4, bytes.size()); }
  void Text(const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
  void Entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
    U16(tag);
    U16(type);
    U32(count);
    // A 16-bit value sits in the first two bytes of the four-byte field. Written as 32 bits in
    // big-endian order it would land in the last two, and a reader would find 0.
    if (type == 3) {
      U16(static_cast<std::uint16_t>(value));
      U16(0);
    } else {
      U32(value);
    }
  }
  void Patch32(std::size_t at, std::uint32_t value) { Put(value, 4, at); }
  void Patch16(std::size_t at, std::uint16_t value) { Put(value, 2, at); }

  Bytes bytes;

 private:
  void Put(std::uint32_t value, int size, std::size_t at) {
    // Lets appending and patching share this method: a write at the end grows the data, one inside
    // it overwrites.
    if (at + size > bytes.size()) bytes.resize(at + size);
    for (int i = 0; i < size; ++i) {
      // Big-endian puts the highest byte first: for 42 in two bytes the shifts are 8 and 0, giving
      // 00 2A; little-endian gives 2A 00.
      const int shift = 8 * (big_ ? size - 1 - i : i);
      bytes[at + i] = static_cast<std::uint8_t>(value >> shift);
    }
  }
  bool big_;
};

// EXIF data with two dates, an orientation and a thumbnail.
Writer ExifData(bool bigEndian, std::uint16_t orientation = 6) {
  // Nothing here computes a position; the writes must follow the order of the constants above, or
  // the pointers lead to the wrong bytes.
  Writer w(bigEndian);
  w.Text(bigEndian ? "MM" : "II");
  w.U16(42);
  w.U32(kFirstDirectory);
  w.U16(3);
  w.Entry(0x0132, 2, 20, kDateTime);
  w.Entry(0x0112, 3, 1, orientation);
  w.Entry(0x8769, 4, 1, kExifDirectory);
  w.U32(kSecondDirectory);
  w.U16(1);
  w.Entry(0x9003, 2, 20, kDateTimeOriginal);
  w.U32(0);
  w.U16(2);
  w.Entry(0x0201, 4, 1, kThumbnail);
  w.Entry(0x0202, 4, 1, static_cast<std::uint32_t>(kThumbnailBytes.size()));
  w.U32(0);
  // The zero byte is added separately because a string built from a literal stops at the first
  // one, and the entry's count of 20 includes it.
  w.Text(std::string("2020:01:02 03:04:05") + '\0');
  w.Text(std::string("2021:06:07 08:09:10") + '\0');
  w.bytes.insert(w.bytes.end(), kThumbnailBytes.begin(), kThumbnailBytes.end());
  return w;
}

Bytes Segment(std::uint8_t code, const Bytes& content) {
  // The length counts its own two bytes but not the marker, and is big-endian whatever order the
  // EXIF data inside uses.
  const std::size_t length = content.size() + 2;
  Bytes segment = {0xFF, code, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length & 0xFF)};
  segment.insert(segment.end(), content.begin(), content.end());
  return segment;
}

Bytes App1(const Bytes& tiff) {
  // Offsets in the EXIF data count from after these six bytes, not from the start of the segment.
  Bytes content = {'E', 'x', 'i', 'f', 0, 0};
  content.insert(content.end(), tiff.begin(), tiff.end());
  return Segment(0xE1, content);
}

// A JPEG file's beginning: the start of image, the segments, and some of
// the picture's data.
Bytes Jpeg(const std::vector<Bytes>& segments) {
  Bytes jpeg = {0xFF, 0xD8};
  for (const Bytes& segment : segments) jpeg.insert(jpeg.end(), segment.begin(), segment.end());
  const Bytes scan = {0xFF, 0xDA, 0x00, 0x02, 0x12, 0x34, 0xFF, 0xD9};
  jpeg.insert(jpeg.end(), scan.begin(), scan.end());
  return jpeg;
}

Bytes Jpeg(const Writer& exif) { return Jpeg({App1(exif.bytes)}); }

struct ExifCase {
  const char* name;
  Bytes head;
  std::optional<std::string> taken;
  int orientation;
  Bytes thumbnail;
};

// GoogleTest finds this by the argument's type and prints the name in place of the case's bytes.
void PrintTo(const ExifCase& c, std::ostream* out) { *out << c.name; }

Writer Patched(bool bigEndian, const std::function<void(Writer&)>& patch) {
  Writer w = ExifData(bigEndian);
  patch(w);
  return w;
}

std::vector<ExifCase> Cases() {
  // The date from the Exif directory is preferred; the one from the first directory is expected
  // only where that cannot be reached.
  const std::string original = "2021:06:07 08:09:10";
  const std::string changed = "2020:01:02 03:04:05";
  // An orientation of 1 is expected when none can be read or the value is out of range, such as 9.
  // In the wrap-around case, offset 138 plus length 0xFFFFFFFF is 137 in 32 bits, which would seem
  // to lie within the 147 bytes of data.
  std::vector<ExifCase> cases = {
      {"BigEndian", Jpeg(ExifData(true)), original, 6, kThumbnailBytes},
      {"LittleEndian", Jpeg(ExifData(false)), original, 6, kThumbnailBytes},
      {"AfterOtherSegments", Jpeg({Segment(0xE0, {'J', 'F', 'I', 'F', 0}), App1(ExifData(true).bytes)}), original, 6,
       kThumbnailBytes},
      {"OrientationOutOfRange", Jpeg(ExifData(true, 9)), original, 1, kThumbnailBytes},
      {"OrientationAsLong", Jpeg(Patched(true, [](Writer& w) {
         // Entry 1 begins at 22, so its value field is at 30 and its type, 6 bytes earlier, at 24.
         // Type 4 makes the value a 32-bit one.
         w.Patch16(ValueOf(kFirstDirectory, 1) - 6, 4);
         w.Patch32(ValueOf(kFirstDirectory, 1), 8);
       })),
       original, 8, kThumbnailBytes},
      {"ThumbnailOffsetPastTheEnd",
       Jpeg(Patched(true, [](Writer& w) { w.Patch32(ValueOf(kSecondDirectory, 0), 0xFFFFFF00); })), original, 6, {}},
      {"ThumbnailLengthPastTheEnd",
       Jpeg(Patched(false, [](Writer& w) { w.Patch32(ValueOf(kSecondDirectory, 1), 10000); })), original, 6, {}},
      {"ThumbnailLengthWrapsAround",
       Jpeg(Patched(true, [](Writer& w) { w.Patch32(ValueOf(kSecondDirectory, 1), 0xFFFFFFFF); })), original, 6, {}},
      {"SecondDirectoryPointsBackAtTheFirst",
       Jpeg(Patched(true, [](Writer& w) { w.Patch32(kExifDirectory - 4, kFirstDirectory); })), original, 6, {}},
      {"SecondDirectoryPastTheEnd",
       Jpeg(Patched(true, [](Writer& w) { w.Patch32(kExifDirectory - 4, 0x7FFFFFFF); })), original, 6, {}},
      {"ExifPointerAtItsOwnDirectory",
       Jpeg(Patched(true, [](Writer& w) { w.Patch32(ValueOf(kFirstDirectory, 2), kFirstDirectory); })), changed, 6,
       kThumbnailBytes},
      {"DatePastTheEnd",
       Jpeg(Patched(false, [](Writer& w) { w.Patch32(ValueOf(kExifDirectory, 0), 0xFFFFFFF0); })), changed, 6,
       kThumbnailBytes},
      // The entries that lie within the data are read; the walk stops at its end.
      {"MoreEntriesThanTheDataHolds",
       Jpeg(Patched(true, [](Writer& w) { w.Patch16(kFirstDirectory, 0xFFFF); })), original, 6, {}},
      {"FirstDirectoryPastTheEnd", Jpeg(Patched(true, [](Writer& w) { w.Patch32(4, 0xFFFFFFFF); })), std::nullopt, 1,
       {}},
      {"NotATiffHeader", Jpeg(Patched(true, [](Writer& w) { w.Patch16(2, 43); })), std::nullopt, 1, {}},
      {"NotExif", Jpeg({Segment(0xE1, {'h', 't', 't', 'p', ':'})}), std::nullopt, 1, {}},
      {"ScanBeforeExif", Jpeg({Segment(0xDA, {1, 2}), App1(ExifData(true).bytes)}), std::nullopt, 1, {}},
      {"NotAJpeg", ExifData(true).bytes, std::nullopt, 1, {}},
      {"Empty", {}, std::nullopt, 1, {}},
  };
  Bytes cut = Jpeg(ExifData(true));
  // Keeps 48 bytes of the EXIF data after 12 bytes of headers. The orientation still lies within
  // them, yet 1 is expected: a segment that is cut short is not read in part.
  cut.resize(60);
  cases.push_back({"CutInTheSegment", cut, std::nullopt, 1, {}});
  // Puts the EXIF segment 65th, behind the point where the search must have given up.
  std::vector<Bytes> many(64, Segment(0xE0, {'x'}));
  many.push_back(App1(ExifData(true).bytes));
  cases.push_back({"TooManyMarkersBefore", Jpeg(many), std::nullopt, 1, {}});
  return cases;
}

class JpegExifCases : public testing::TestWithParam<ExifCase> {};

TEST_P(JpegExifCases, ReadsWhatLiesWithinTheDataAndNothingElse) {
  const ExifCase& c = GetParam();
  const JpegExif exif(c.head);
  EXPECT_EQ(exif.TakenAt(), c.taken);
  EXPECT_EQ(JpegTakenAt(c.head), c.taken);
  EXPECT_EQ(exif.Orientation(), c.orientation);
  const std::span<const std::uint8_t> thumbnail = exif.Thumbnail();
  // Spans have no equality operator, so the bytes are copied for the comparison.
  EXPECT_EQ(Bytes(thumbnail.begin(), thumbnail.end()), c.thumbnail);
}

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Heads, JpegExifCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ExifCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hiyomi
