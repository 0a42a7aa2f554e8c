#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "output_file.h"

namespace hiyomi {

// A packed device-independent bitmap: the information header, the colour
// masks and colour table where present, then the pixel rows. An empty
// optional stands for a null handle.
using PackedDib = std::vector<std::uint8_t>;

constexpr std::size_t kBitmapFileHeaderSize = 14;

// Offset of the pixel rows from the start of a BMP file that holds dib after
// its 14-byte file header. Header fields beyond the end of a short block
// count as 0.
std::uint32_t BitmapPixelOffset(ByteView dib);

// The 14-byte BMP file header for dib: "BM", the file length, two reserved
// zeros and the pixel offset, little-endian.
std::array<std::uint8_t, kBitmapFileHeaderSize> BitmapFileHeader(ByteView dib);

// Writes dib as a BMP file, the file header and then the whole block
// unchanged, beside name, to be renamed over it by Commit.
StagedFile StageBitmapFile(const std::string& name, ByteView dib);

// StageBitmapFile and its commit: a failure leaves an earlier file of that
// name as it was.
FileWriteResult StoreBitmapFile(const std::string& name, ByteView dib);

// StoreBitmapFile with a plain answer: true when the file was written. A
// null handle writes nothing and gives false.
bool WriteBitmapFile(std::string name, const std::optional<PackedDib>& dib);

}  // namespace hiyomi
