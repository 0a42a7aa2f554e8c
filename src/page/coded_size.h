#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace hiyomi {

// A picture's width and height in pixels, as a file or a codec header
// states them.
struct CodedSize {
  std::int64_t width = 0;
  std::int64_t height = 0;

  // Sides beyond 2^31 pixels count as 2^31, which keeps the product in
  // range and is far beyond any picture decoded.
  std::int64_t area() const {
    constexpr std::int64_t kLongestSide = std::int64_t{1} << 31;
    return std::min(width, kLongestSide) * std::min(height, kLongestSide);
  }
};

// What the codec headers of one or more pictures say of their sizes: the
// largest size any of them gives, and whether a header was missing or could
// not be read, which leaves that picture's size untold.
struct HeaderSizes {
  std::optional<CodedSize> largest;
  bool untold = false;

  // A header's size, or nothing for a header that could not be read.
  void Take(std::optional<CodedSize> size) {
    if (!size) {
      untold = true;
    } else if (!largest || size->area() > largest->area()) {
      largest = size;
    }
  }
  void Take(const HeaderSizes& other) {
    if (other.largest) Take(other.largest);
    untold = untold || other.untold;
  }
};

}  // namespace hiyomi
