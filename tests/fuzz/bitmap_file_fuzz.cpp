// The bitmap file writer: any block is stored behind a 14-byte header whose
// length field is the file's length, and the file holds the block unchanged.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "export/bitmap_file.h"

namespace {

// Unlike assert, this also works in builds with NDEBUG, and libFuzzer reports the abort together
// with its input.
void Check(bool condition) {
  if (!condition) std::abort();
}

// A failed open gives no bytes and a failed read only those before it; the size check then stops
// the run.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  std::uint8_t chunk[65536];
  ssize_t count = 0;
  while ((count = ::read(fd, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + count);
  ::close(fd);
  return bytes;
}

std::string OutputPath() {
  char folder[] = "/tmp/hiyomi-bitmap-fuzz-XXXXXX";
  // Static, so mkdtemp runs once and every input overwrites the same file.
  static const std::string path = std::string(::mkdtemp(folder)) + "/Image01.bmp";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const hiyomi::ByteView dib(data, size);
  const std::uint32_t offset = hiyomi::BitmapPixelOffset(dib);
  const auto header = hiyomi::BitmapFileHeader(dib);
  Check(header[0] == 'B' && header[1] == 'M');
  // Lowest byte first: an offset of 54 is stored as 36 00 00 00 in hex. The top byte is cast
  // before its shift, which could otherwise reach the sign bit of an int.
  Check((header[10] | header[11] << 8 | header[12] << 16 | static_cast<std::uint32_t>(header[13]) << 24) == offset);

  const std::string path = OutputPath();
  Check(hiyomi::WriteBitmapFile(path, hiyomi::PackedDib(data, data + size)));
  const std::vector<std::uint8_t> file = ReadFile(path);
  // Must come before the comparisons, which read from file without checking its end.
  Check(file.size() == size + hiyomi::kBitmapFileHeaderSize);
  Check(std::equal(header.begin(), header.end(), file.begin()));
  Check(std::equal(data, data + size, file.begin() + hiyomi::kBitmapFileHeaderSize));
  // A block of 100 bytes must give 114 here.
  const std::uint32_t length = file[2] | file[3] << 8 | file[4] << 16 | static_cast<std::uint32_t>(file[5]) << 24;
  Check(length == static_cast<std::uint32_t>(file.size()));
  return 0;
}
