/*
 * Narrows a block to the 2 MB pages wholly inside it and advises the kernel on those, which
 * LargeImage does for a new image before its pixels are written.
 */
#include "huge_pages.h"

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace hiyomi {

// Only the whole huge pages within the block are advised.
void PreferHugePages(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // Start is rounded up and end down: a block from 3 MB to 9 MB is advised from 4 to 8.
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

QImage LargeImage(QSize size, QImage::Format format) {
  QImage image(size, format);
  if (!image.isNull()) PreferHugePages(image.bits(), static_cast<std::size_t>(image.sizeInBytes()));
  return image;
}

}  // namespace hiyomi
