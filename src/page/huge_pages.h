#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>

namespace hiyomi {

// Asks the system to back a large block, not written yet, with huge pages
// where it offers them on request (Linux's transparent huge pages in
// "madvise" mode): a decoded picture or a file of tens of megabytes then
// costs a page fault every 2 MB as it is first written rather than every
// 4 KB, and fewer lookups of where its pages lie. Advice only: elsewhere,
// or where the system does not take it, the block is used as it is.
void PreferHugePages(void* data, std::size_t bytes);

// A new image of that size and format with its pixels so advised; null
// when there is no memory for it.
QImage LargeImage(QSize size, QImage::Format format);

}  // namespace hiyomi
