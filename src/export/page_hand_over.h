#pragma once

#include <optional>
#include <utility>

#include "bitmap_file.h"

namespace hiyomi {

// Carries the captured page from the capture step to the save step, in
// place of the system clipboard, which the print run never touches.
class PageHandOver {
 public:
  void clear() { dib_.reset(); }
  void put(PackedDib dib) { dib_ = std::move(dib); }
  bool hasImage() const { return dib_.has_value(); }
  // The packed DIB, or no handle when nothing was captured.
  const std::optional<PackedDib>& dib() const { return dib_; }

 private:
  std::optional<PackedDib> dib_;
};

}  // namespace hiyomi
