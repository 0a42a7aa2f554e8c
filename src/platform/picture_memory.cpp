#include "picture_memory.h"

#include <malloc.h>

namespace hiyomi {
namespace {

// Blocks up to this size come from the heap and are kept there when freed.
constexpr int kKeptBlockBytes = 256 << 20;

}  // namespace

void ReuseFreedPictureMemory() {
  mallopt(M_MMAP_THRESHOLD, kKeptBlockBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptBlockBytes);
}

}  // namespace hiyomi
