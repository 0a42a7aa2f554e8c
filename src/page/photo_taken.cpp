#include "photo_taken.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

namespace hiyomi {
namespace {

// EXIF data lies in the APP1 segment near the file's start; a segment is
// at most 64 KiB, and few markers come before it.
constexpr std::size_t kHeadBytes = 256 * 1024;
constexpr int kMostMarkers = 64;

constexpr std::uint16_t kExifPointer = 0x8769;
constexpr std::uint16_t kDateTimeOriginal = 0x9003;
constexpr std::uint16_t kDateTime = 0x0132;
constexpr std::uint16_t kAsciiType = 2;
constexpr std::size_t kDateLength = 19;  // "YYYY:MM:DD HH:MM:SS"

// The TIFF structure of an EXIF block, read in its own byte order with
// every offset checked against its end.
class TiffBlock {
 public:
  explicit TiffBlock(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    if (bytes.size() >= 8 && bytes[0] == 'M' && bytes[1] == 'M') bigEndian_ = true;
    valid_ = bytes.size() >= 8 && (bytes[0] == bytes[1]) && (bytes[0] == 'I' || bytes[0] == 'M') && U16(2) == 42;
  }

  bool valid() const { return valid_; }
  std::uint32_t firstDirectory() const { return U32(4); }

  // The value offset field of tag in the directory at offset, if present.
  std::optional<std::uint32_t> Find(std::uint32_t directory, std::uint16_t tag, std::uint16_t* type = nullptr,
                                    std::uint32_t* count = nullptr) const {
    if (!Has(directory, 2)) return std::nullopt;
    const std::uint16_t entries = U16(directory);
    for (std::uint32_t i = 0; i < entries; ++i) {
      const std::uint32_t entry = directory + 2 + 12 * i;
      if (!Has(entry, 12)) return std::nullopt;
      if (U16(entry) != tag) continue;
      if (type != nullptr) *type = U16(entry + 2);
      if (count != nullptr) *count = U32(entry + 4);
      return U32(entry + 8);
    }
    return std::nullopt;
  }

  // The date of tag in the directory, when it is an ASCII date.
  std::optional<std::string> Date(std::uint32_t directory, std::uint16_t tag) const {
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    const std::optional<std::uint32_t> at = Find(directory, tag, &type, &count);
    if (!at || type != kAsciiType || count < kDateLength || !Has(*at, kDateLength)) return std::nullopt;
    std::string date(reinterpret_cast<const char*>(bytes_.data()) + *at, kDateLength);
    if (date[4] != ':' || date[7] != ':' || date.starts_with("0000")) return std::nullopt;
    return date;
  }

 private:
  bool Has(std::size_t offset, std::size_t length) const {
    return offset <= bytes_.size() && length <= bytes_.size() - offset;
  }
  std::uint16_t U16(std::size_t at) const {
    if (!Has(at, 2)) return 0;
    return bigEndian_ ? static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1])
                      : static_cast<std::uint16_t>(bytes_[at + 1] << 8 | bytes_[at]);
  }
  std::uint32_t U32(std::size_t at) const {
    if (!Has(at, 4)) return 0;
    const std::uint32_t high = bigEndian_ ? U16(at) : U16(at + 2);
    const std::uint32_t low = bigEndian_ ? U16(at + 2) : U16(at);
    return high << 16 | low;
  }

  std::span<const std::uint8_t> bytes_;
  bool bigEndian_ = false;
  bool valid_ = false;
};

std::optional<std::string> ExifTakenAt(std::span<const std::uint8_t> tiff) {
  const TiffBlock block(tiff);
  if (!block.valid()) return std::nullopt;
  const std::uint32_t first = block.firstDirectory();
  if (const std::optional<std::uint32_t> exif = block.Find(first, kExifPointer)) {
    if (std::optional<std::string> original = block.Date(*exif, kDateTimeOriginal)) return original;
  }
  return block.Date(first, kDateTime);
}

}  // namespace

std::optional<std::string> JpegTakenAt(std::span<const std::uint8_t> head) {
  if (head.size() < 4 || head[0] != 0xFF || head[1] != 0xD8) return std::nullopt;
  std::size_t at = 2;
  for (int marker = 0; marker < kMostMarkers && at + 4 <= head.size(); ++marker) {
    if (head[at] != 0xFF) return std::nullopt;
    const std::uint8_t code = head[at + 1];
    if (code == 0xDA || code == 0xD9) return std::nullopt;  // the picture's data begins: no EXIF before it
    const std::size_t length = static_cast<std::size_t>(head[at + 2]) << 8 | head[at + 3];
    if (length < 2 || at + 2 + length > head.size()) return std::nullopt;
    const std::span<const std::uint8_t> segment = head.subspan(at + 4, length - 2);
    constexpr std::uint8_t kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    if (code == 0xE1 && segment.size() > sizeof kExifHeader &&
        std::equal(std::begin(kExifHeader), std::end(kExifHeader), segment.begin())) {
      return ExifTakenAt(segment.subspan(sizeof kExifHeader));
    }
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<std::string> PhotoTakenAt(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::vector<std::uint8_t> head;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    head.resize(kHeadBytes);
    std::size_t filled = 0;
    while (filled < head.size()) {
      const ssize_t got = ::read(fd, head.data() + filled, head.size() - filled);
      if (got <= 0) break;
      filled += static_cast<std::size_t>(got);
    }
    head.resize(filled);
  }
  ::close(fd);
  return JpegTakenAt(head);
}

}  // namespace hiyomi
