/*
 * Finds the EXIF data in the first bytes of a JPEG file and reads the date, orientation and
 * thumbnail from it. The constructor locates the TIFF structure and settles its byte order once;
 * the getters then look up tags through Find, with offsets counted from the start of that
 * structure. Nothing is copied but the date: the object and the span Thumbnail returns are views
 * into the caller's bytes, which must outlive both. U16 and U32 give 0 beyond the end, so callers
 * that must tell a missing value from a zero ask Has first.
 */
#include "exif_reader.h"

#include <algorithm>
#include <iterator>

namespace hiyomi {
namespace {

// The markers looked at before the EXIF segment is given up.
constexpr int kMostMarkers = 64;

constexpr std::uint16_t kExifPointer = 0x8769;
constexpr std::uint16_t kDateTimeOriginal = 0x9003;
constexpr std::uint16_t kDateTime = 0x0132;
constexpr std::uint16_t kOrientation = 0x0112;
constexpr std::uint16_t kThumbnailOffset = 0x0201;  // JPEGInterchangeFormat
constexpr std::uint16_t kThumbnailLength = 0x0202;  // JPEGInterchangeFormatLength

constexpr std::uint16_t kAsciiType = 2;
constexpr std::uint16_t kShortType = 3;
constexpr std::uint16_t kLongType = 4;
constexpr std::size_t kDateLength = 19;  // "YYYY:MM:DD HH:MM:SS"
constexpr std::size_t kEntryBytes = 12;

// The TIFF structure of the first APP1 segment that holds EXIF data.
std::span<const std::uint8_t> ExifTiff(std::span<const std::uint8_t> head) {
  if (head.size() < 4 || head[0] != 0xFF || head[1] != 0xD8) return {};
  std::size_t at = 2;
  for (int marker = 0; marker < kMostMarkers && at + 4 <= head.size(); ++marker) {
    if (head[at] != 0xFF) return {};
    const std::uint8_t code = head[at + 1];
    if (code == 0xDA || code == 0xD9) return {};  // the picture's data begins: no EXIF before it
    // The length counts its own two bytes but not the two of the marker. At offset 2 a length of
    // 16 means 14 bytes of content from offset 6 and the next marker at 20. A length below 2 would
    // make the subtraction below wrap.
    const std::size_t length = static_cast<std::size_t>(head[at + 2]) << 8 | head[at + 3];
    if (length < 2 || at + 2 + length > head.size()) return {};
    const std::span<const std::uint8_t> segment = head.subspan(at + 4, length - 2);
    constexpr std::uint8_t kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    // Other data, such as XMP, also comes in APP1 segments, so the header decides and the walk
    // goes on past those without it. The size test keeps the comparison within the segment and
    // leaves at least one byte after the header.
    if (code == 0xE1 && segment.size() > sizeof kExifHeader &&
        std::equal(std::begin(kExifHeader), std::end(kExifHeader), segment.begin())) {
      return segment.subspan(sizeof kExifHeader);
    }
    at += 2 + length;
  }
  return {};
}

}  // namespace

JpegExif::JpegExif(std::span<const std::uint8_t> head) {
  const std::span<const std::uint8_t> tiff = ExifTiff(head);
  if (tiff.size() < 8 || tiff[0] != tiff[1] || (tiff[0] != 'I' && tiff[0] != 'M')) return;
  // The view and byte order must be set before U16 is called, since it reads through both. If the
  // number after the byte order mark is not 42, the view is emptied again and found() gives false.
  tiff_ = tiff;
  bigEndian_ = tiff[0] == 'M';
  if (U16(2) != 42) tiff_ = {};
}

bool JpegExif::Has(std::size_t offset, std::size_t length) const {
  // Subtracting after the first test avoids a sum that could wrap. With 100 bytes, offset 98 and
  // length 4 fail because only 2 bytes are left.
  return offset <= tiff_.size() && length <= tiff_.size() - offset;
}

std::uint16_t JpegExif::U16(std::size_t at) const {
  if (!Has(at, 2)) return 0;
  return bigEndian_ ? static_cast<std::uint16_t>(tiff_[at] << 8 | tiff_[at + 1])
                    : static_cast<std::uint16_t>(tiff_[at + 1] << 8 | tiff_[at]);
}

std::uint32_t JpegExif::U32(std::size_t at) const {
  if (!Has(at, 4)) return 0;
  const std::uint32_t high = bigEndian_ ? U16(at) : U16(at + 2);
  const std::uint32_t low = bigEndian_ ? U16(at + 2) : U16(at);
  return high << 16 | low;
}

// The entry of tag in the directory at offset, if the directory lies
// within the data and has it.
std::optional<JpegExif::Entry> JpegExif::Find(std::uint32_t directory, std::uint16_t tag) const {
  if (!Has(directory, 2)) return std::nullopt;
  const std::uint16_t entries = U16(directory);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t entry = directory + 2 + kEntryBytes * i;
    if (!Has(entry, kEntryBytes)) return std::nullopt;
    // An entry is tag, type, count and a four-byte value field. Only the field's position is
    // returned, because its meaning depends on the type: a single number lies in the field itself,
    // while a longer text has its offset there.
    if (U16(entry) == tag) return Entry{U16(entry + 2), U32(entry + 4), entry + 8};
  }
  return std::nullopt;
}

// A SHORT or LONG value of one number.
std::optional<std::uint32_t> JpegExif::Number(std::uint32_t directory, std::uint16_t tag) const {
  const std::optional<Entry> entry = Find(directory, tag);
  if (!entry || entry->count != 1) return std::nullopt;
  // A SHORT fills the first two bytes of the field in either byte order, so reading all four would
  // give a wrong number in big-endian data.
  if (entry->type == kShortType) return U16(entry->value);
  if (entry->type == kLongType) return U32(entry->value);
  return std::nullopt;
}

std::optional<std::string> JpegExif::Date(std::uint32_t directory, std::uint16_t tag) const {
  const std::optional<Entry> entry = Find(directory, tag);
  // Text this long cannot fit in the four-byte field, so the field is taken as an offset. A count
  // of 19 is accepted too, for dates stored without the closing zero byte.
  if (!entry || entry->type != kAsciiType || entry->count < kDateLength) return std::nullopt;
  const std::uint32_t at = U32(entry->value);
  if (!Has(at, kDateLength)) return std::nullopt;
  std::string date(reinterpret_cast<const char*>(tiff_.data()) + at, kDateLength);
  // Refusing a year of 0000 lets TakenAt go on to its second choice.
  if (date[4] != ':' || date[7] != ':' || date.starts_with("0000")) return std::nullopt;
  return date;
}

// The directory after the first, which describes the thumbnail.
std::optional<std::uint32_t> JpegExif::SecondDirectory() const {
  const std::uint32_t first = U32(4);
  if (!Has(first, 2)) return std::nullopt;
  // The link to the next directory follows the last entry: a directory at 8 with 10 entries has it
  // at 8 + 2 + 120 = 130. A link of 0 means there is no further directory.
  const std::size_t next = first + 2 + kEntryBytes * std::size_t{U16(first)};
  if (!Has(next, 4)) return std::nullopt;
  const std::uint32_t second = U32(next);
  if (second == 0 || second == first) return std::nullopt;
  return second;
}

std::optional<std::string> JpegExif::TakenAt() const {
  if (!found()) return std::nullopt;
  const std::uint32_t first = U32(4);
  if (const std::optional<Entry> exif = Find(first, kExifPointer)) {
    // The pointer's value is the offset of a separate directory. If that lies outside the data or
    // has no usable date, the lookup gives nothing and DateTime of the first directory is used.
    if (std::optional<std::string> original = Date(U32(exif->value), kDateTimeOriginal)) return original;
  }
  return Date(first, kDateTime);
}

int JpegExif::Orientation() const {
  if (!found()) return 1;
  const std::optional<std::uint32_t> orientation = Number(U32(4), kOrientation);
  return orientation && *orientation >= 1 && *orientation <= 8 ? static_cast<int>(*orientation) : 1;
}

std::span<const std::uint8_t> JpegExif::Thumbnail() const {
  if (!found()) return {};
  const std::optional<std::uint32_t> second = SecondDirectory();
  if (!second) return {};
  const std::optional<std::uint32_t> offset = Number(*second, kThumbnailOffset);
  const std::optional<std::uint32_t> length = Number(*second, kThumbnailLength);
  if (!offset || !length || *length == 0 || !Has(*offset, *length)) return {};
  return tiff_.subspan(*offset, *length);
}

}  // namespace hiyomi
