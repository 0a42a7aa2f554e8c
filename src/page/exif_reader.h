#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace hiyomi {

// A JPEG file's first bytes that hold its EXIF data: the APP1 segment comes
// near the start, is at most 64 KiB, and few markers come before it.
constexpr std::size_t kJpegExifHeadBytes = 256 * 1024;

// What the EXIF data of a JPEG file (its APP1 segment) says about the
// photo, read from the file's first bytes in the data's own byte order.
// Every offset the data gives is checked against the data's end, and no
// walk follows a pointer back: hostile or cut data gives nothing, never a
// read beyond the bytes.
class JpegExif {
 public:
  // The EXIF data within the first bytes of a JPEG file; none when the
  // bytes are no JPEG or hold no EXIF data before the picture's data.
  explicit JpegExif(std::span<const std::uint8_t> head);

  bool found() const { return !tiff_.empty(); }

  // When the photo was taken: "YYYY:MM:DD HH:MM:SS" from DateTimeOriginal,
  // else from DateTime; nothing when neither is a usable date.
  std::optional<std::string> TakenAt() const;

  // How the stored picture is turned to stand upright, the EXIF
  // orientation 1..8; 1 when the data does not say or says something else.
  int Orientation() const;

  // The JPEG bytes of the thumbnail the data embeds (JPEGInterchangeFormat
  // and its length in the second directory), a part of the head; empty
  // when there is none that lies whole within the data. Like the photo, it
  // is stored as the camera held it: Orientation turns it upright.
  std::span<const std::uint8_t> Thumbnail() const;

 private:
  struct Entry {
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::size_t value = 0;  // where the value field lies
  };

  bool Has(std::size_t offset, std::size_t length) const;
  std::uint16_t U16(std::size_t at) const;
  std::uint32_t U32(std::size_t at) const;
  std::optional<Entry> Find(std::uint32_t directory, std::uint16_t tag) const;
  std::optional<std::uint32_t> Number(std::uint32_t directory, std::uint16_t tag) const;
  std::optional<std::string> Date(std::uint32_t directory, std::uint16_t tag) const;
  std::optional<std::uint32_t> SecondDirectory() const;

  std::span<const std::uint8_t> tiff_;  // the TIFF structure after "Exif\0\0"; empty without one
  bool bigEndian_ = false;
};

}  // namespace hiyomi
