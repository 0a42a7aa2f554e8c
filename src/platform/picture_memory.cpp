#include "picture_memory.h"

#include <malloc.h>

namespace hiyomi {
namespace {

// Blocks up to this size come from the heap and are kept there when freed.
constexpr int kKeptBlockBytes = 256 << 20;

}  // namespace

void ReuseFreedPictureMemory() {
  // Every thread allocates from the one heap: the workers that decode
  // pictures would otherwise each have heaps of their own, which are given
  // back to the system whenever a picture handed over empties them.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, kKeptBlockBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptBlockBytes);
}

void GiveBackFreedPictureMemory() { malloc_trim(0); }

}  // namespace hiyomi
