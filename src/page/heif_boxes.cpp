#include "heif_boxes.h"

#include <cstddef>
#include <string_view>

namespace hiyomi {
namespace {

// A run of bytes read from its start, big-endian; reading past its end
// gives zeros and marks it spent.
class Reader {
 public:
  Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  std::uint64_t Number(std::size_t bytes) {
    const std::size_t from = at_;
    Skip(bytes);
    if (spent_) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = from; i < at_; ++i) value = (value << 8) | data_[i];
    return value;
  }
  void Skip(std::size_t bytes) {
    if (bytes > size_ - at_) {
      at_ = size_;
      spent_ = true;
    } else {
      at_ += bytes;
    }
  }
  bool spent() const { return spent_; }
  bool done() const { return at_ >= size_; }
  std::size_t at() const { return at_; }
  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool spent_ = false;
};

struct Box {
  std::string_view type;
  Reader content;
};

// The next box of the run, or nothing at its end or at a box that does
// not fit in it.
std::optional<Box> NextBox(Reader& run) {
  if (run.done()) return std::nullopt;
  const std::size_t begin = run.at();
  std::uint64_t size = run.Number(4);
  const std::size_t typeAt = run.at();
  run.Skip(4);
  if (size == 1) size = run.Number(8);
  if (size == 0) size = run.size() - begin;
  const std::size_t header = run.at() - begin;
  if (run.spent() || size < header || size > run.size() - begin) return std::nullopt;
  const std::string_view type(reinterpret_cast<const char*>(run.data() + typeAt), 4);
  Box box{type, Reader(run.data() + run.at(), static_cast<std::size_t>(size - header))};
  run.Skip(static_cast<std::size_t>(size - header));
  return box;
}

std::optional<Box> FindBox(Reader run, std::string_view type) {
  while (std::optional<Box> box = NextBox(run)) {
    if (box->type == type) return box;
  }
  return std::nullopt;
}

// Where an item's data begins: in the file, or within the `idat` box.
struct ItemPlace {
  bool inIdat = false;
  std::uint64_t offset = 0;
};

std::optional<ItemPlace> FindItemPlace(Reader iloc, std::uint64_t item) {
  const auto version = iloc.Number(1);
  iloc.Skip(3);
  const auto sizes = iloc.Number(1);
  const auto more = iloc.Number(1);
  const std::size_t offsetSize = sizes >> 4, lengthSize = sizes & 0x0F, baseSize = more >> 4;
  const std::size_t indexSize = version >= 1 ? (more & 0x0F) : 0;
  const std::uint64_t count = iloc.Number(version < 2 ? 2 : 4);
  for (std::uint64_t i = 0; i < count && !iloc.spent(); ++i) {
    const std::uint64_t id = iloc.Number(version < 2 ? 2 : 4);
    const std::uint64_t method = version >= 1 ? (iloc.Number(2) & 0x0F) : 0;
    iloc.Skip(2);
    const std::uint64_t base = iloc.Number(baseSize);
    const std::uint64_t extents = iloc.Number(2);
    for (std::uint64_t e = 0; e < extents && !iloc.spent(); ++e) {
      iloc.Skip(indexSize);
      const std::uint64_t offset = iloc.Number(offsetSize);
      iloc.Skip(lengthSize);
      if (id == item && e == 0 && method <= 1) return ItemPlace{method == 1, base + offset};
    }
  }
  return std::nullopt;
}

// The type of the item, from its `infe` entry of version 2 or 3.
std::optional<std::string_view> ItemType(Reader iinf, std::uint64_t item) {
  const auto version = iinf.Number(1);
  iinf.Skip(3);
  iinf.Skip(version == 0 ? 2 : 4);
  while (std::optional<Box> infe = NextBox(iinf)) {
    if (infe->type != "infe") continue;
    Reader entry = infe->content;
    const auto entryVersion = entry.Number(1);
    entry.Skip(3);
    if (entryVersion < 2) continue;
    const std::uint64_t id = entry.Number(entryVersion == 2 ? 2 : 4);
    entry.Skip(2);
    if (id != item || entry.spent() || entry.size() - entry.at() < 4) continue;
    return std::string_view(reinterpret_cast<const char*>(entry.data() + entry.at()), 4);
  }
  return std::nullopt;
}

std::optional<HeifGridSize> GridAt(const unsigned char* data, std::size_t size) {
  Reader grid(data, size);
  grid.Skip(1);
  const bool wide = (grid.Number(1) & 1) != 0;
  grid.Skip(2);
  const std::uint64_t width = grid.Number(wide ? 4 : 2);
  const std::uint64_t height = grid.Number(wide ? 4 : 2);
  if (grid.spent()) return std::nullopt;
  return HeifGridSize{static_cast<std::int64_t>(width), static_cast<std::int64_t>(height)};
}

std::optional<HeifGridSize> PrimaryGrid(const Reader& file, const Reader& children) {
  const std::optional<Box> pitm = FindBox(children, "pitm");
  const std::optional<Box> iinf = FindBox(children, "iinf");
  const std::optional<Box> iloc = FindBox(children, "iloc");
  if (!pitm || !iinf || !iloc) return std::nullopt;
  Reader primary = pitm->content;
  const auto version = primary.Number(1);
  primary.Skip(3);
  const std::uint64_t item = primary.Number(version == 0 ? 2 : 4);
  if (ItemType(iinf->content, item) != "grid") return std::nullopt;
  const std::optional<ItemPlace> place = FindItemPlace(iloc->content, item);
  if (!place) return std::nullopt;
  if (!place->inIdat) {
    if (place->offset >= file.size()) return std::nullopt;
    return GridAt(file.data() + place->offset, file.size() - static_cast<std::size_t>(place->offset));
  }
  const std::optional<Box> idat = FindBox(children, "idat");
  if (!idat || place->offset >= idat->content.size()) return std::nullopt;
  return GridAt(idat->content.data() + place->offset, idat->content.size() - static_cast<std::size_t>(place->offset));
}

}  // namespace

HeifDeclared ReadHeifDeclared(const QByteArray& bytes) {
  const Reader file(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
  const std::optional<Box> meta = FindBox(file, "meta");
  if (!meta) return {};
  Reader children = meta->content;
  children.Skip(4);
  const Reader metaChildren(children.data() + children.at(), children.size() - children.at());
  HeifDeclared declared;
  if (const std::optional<Box> iinf = FindBox(metaChildren, "iinf")) {
    Reader count = iinf->content;
    const auto version = count.Number(1);
    count.Skip(3);
    declared.items = static_cast<std::int64_t>(count.Number(version == 0 ? 2 : 4));
  }
  declared.grid = PrimaryGrid(file, metaChildren);
  return declared;
}

}  // namespace hiyomi
