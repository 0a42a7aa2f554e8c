#include "heif_boxes.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "av1_header.h"
#include "hevc_header.h"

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

// Where an item's data lies: in the file, or within the `idat` box; a
// length of 0 reaches to the end.
struct ItemPlace {
  bool inIdat = false;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  std::uint64_t extents = 0;
};

// Whether a field of the `iloc` box may have the size: 0, 4 or 8 bytes.
bool LocationFieldSize(std::size_t bytes) { return bytes == 0 || bytes == 4 || bytes == 8; }

// The first extent of each item stored in the file or in `idat`, and how
// many extents the item has. Nothing when the box gives its fields sizes
// they cannot have, which readers take each in their own way, or gives its
// extents indexes, which libheif does not read: either way libheif would
// find the items elsewhere than this reader.
std::optional<std::map<std::uint64_t, ItemPlace>> ItemPlaces(Reader iloc) {
  std::map<std::uint64_t, ItemPlace> places;
  const auto version = iloc.Number(1);
  iloc.Skip(3);
  const auto sizes = iloc.Number(1);
  const auto more = iloc.Number(1);
  const std::size_t offsetSize = sizes >> 4, lengthSize = sizes & 0x0F, baseSize = more >> 4;
  const std::size_t indexSize = version >= 1 ? (more & 0x0F) : 0;  // of extent indexes
  for (const std::size_t size : {offsetSize, lengthSize, baseSize}) {
    if (!LocationFieldSize(size)) return std::nullopt;
  }
  if (indexSize != 0) return std::nullopt;
  const std::uint64_t count = iloc.Number(version < 2 ? 2 : 4);
  for (std::uint64_t i = 0; i < count && !iloc.spent(); ++i) {
    const std::uint64_t id = iloc.Number(version < 2 ? 2 : 4);
    const std::uint64_t method = version >= 1 ? (iloc.Number(2) & 0x0F) : 0;
    iloc.Skip(2);
    const std::uint64_t base = iloc.Number(baseSize);
    const std::uint64_t extents = iloc.Number(2);
    if (extents == 0) continue;
    const std::uint64_t offset = iloc.Number(offsetSize);
    const std::uint64_t length = iloc.Number(lengthSize);
    if (method <= 1 && !iloc.spent()) places.emplace(id, ItemPlace{method == 1, base + offset, length, extents});
    // The further extents are passed over whole: their fields may take no
    // bytes at all.
    iloc.Skip(static_cast<std::size_t>(extents - 1) * (offsetSize + lengthSize));
  }
  return places;
}

// The type of each item with an `infe` entry of version 2 or 3.
std::map<std::uint64_t, std::string_view> ItemTypes(Reader iinf) {
  std::map<std::uint64_t, std::string_view> types;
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
    if (entry.spent() || entry.size() - entry.at() < 4) continue;
    types.emplace(id, std::string_view(reinterpret_cast<const char*>(entry.data() + entry.at()), 4));
  }
  return types;
}

// The property boxes of `ipco`, in order: an association's index 1 is the
// first.
std::vector<Box> Properties(Reader ipco) {
  std::vector<Box> properties;
  while (std::optional<Box> property = NextBox(ipco)) properties.push_back(*property);
  return properties;
}

// The indexes of the properties `ipma` gives each item.
std::map<std::uint64_t, std::vector<std::uint64_t>> PropertyIndexes(Reader ipma) {
  std::map<std::uint64_t, std::vector<std::uint64_t>> indexes;
  const auto version = ipma.Number(1);
  const bool wide = (ipma.Number(3) & 1) != 0;
  const std::uint64_t count = ipma.Number(4);
  for (std::uint64_t i = 0; i < count && !ipma.spent(); ++i) {
    const std::uint64_t id = ipma.Number(version < 1 ? 2 : 4);
    const std::uint64_t associations = ipma.Number(1);
    std::vector<std::uint64_t>& item = indexes[id];
    for (std::uint64_t a = 0; a < associations && !ipma.spent(); ++a) {
      item.push_back(wide ? ipma.Number(2) & 0x7FFF : ipma.Number(1) & 0x7F);
    }
  }
  return indexes;
}

std::span<const std::uint8_t> Bytes(const Reader& run) { return {run.data() + run.at(), run.size() - run.at()}; }

// The boxes of `meta` that tell the items: what they are, where their data
// lies and which properties they have.
class MetaItems {
 public:
  MetaItems(const Reader& file, const Reader& children) : file_(file) {
    if (const std::optional<Box> iinf = FindBox(children, "iinf")) types_ = ItemTypes(iinf->content);
    if (const std::optional<Box> iloc = FindBox(children, "iloc")) {
      std::optional<std::map<std::uint64_t, ItemPlace>> places = ItemPlaces(iloc->content);
      locationsUnreadable_ = !places;
      if (places) places_ = std::move(*places);
    }
    if (const std::optional<Box> idat = FindBox(children, "idat")) idat_ = idat->content;
    const std::optional<Box> iprp = FindBox(children, "iprp");
    if (!iprp) return;
    if (const std::optional<Box> ipco = FindBox(iprp->content, "ipco")) properties_ = Properties(ipco->content);
    if (const std::optional<Box> ipma = FindBox(iprp->content, "ipma")) indexes_ = PropertyIndexes(ipma->content);
  }

  const std::map<std::uint64_t, std::string_view>& types() const { return types_; }
  bool locationsUnreadable() const { return locationsUnreadable_; }

  std::optional<std::string_view> Type(std::uint64_t item) const {
    const auto found = types_.find(item);
    if (found == types_.end()) return std::nullopt;
    return found->second;
  }

  // The item's data, cut to the first extent and to the bytes there are.
  std::span<const std::uint8_t> Data(std::uint64_t item) const {
    const auto found = places_.find(item);
    if (found == places_.end()) return {};
    const ItemPlace& place = found->second;
    const Reader& within = place.inIdat ? idat_ : file_;
    if (place.offset >= within.size()) return {};
    const std::size_t left = within.size() - static_cast<std::size_t>(place.offset);
    const std::size_t length =
        place.length == 0 || place.length > left ? left : static_cast<std::size_t>(place.length);
    return {within.data() + place.offset, length};
  }

  // Whether the item's data is its first extent whole, as it is stored.
  bool WholeInOneExtent(std::uint64_t item) const {
    const auto found = places_.find(item);
    if (found == places_.end() || found->second.extents != 1) return false;
    const ItemPlace& place = found->second;
    const std::size_t within = (place.inIdat ? idat_ : file_).size();
    return place.length != 0 && place.offset <= within && place.length <= within - place.offset;
  }

  // The content of the item's property of the type, when it has one.
  std::optional<std::span<const std::uint8_t>> Property(std::uint64_t item, std::string_view type) const {
    const auto found = indexes_.find(item);
    if (found == indexes_.end()) return std::nullopt;
    for (const std::uint64_t index : found->second) {
      if (index == 0 || index > properties_.size()) continue;
      const Box& property = properties_[index - 1];
      if (property.type == type) return Bytes(property.content);
    }
    return std::nullopt;
  }

 private:
  Reader file_;
  Reader idat_{nullptr, 0};
  std::map<std::uint64_t, std::string_view> types_;
  std::map<std::uint64_t, ItemPlace> places_;
  bool locationsUnreadable_ = false;
  std::vector<Box> properties_;
  std::map<std::uint64_t, std::vector<std::uint64_t>> indexes_;
};

// A grid item's data: its tiles across and down, and the size of the
// picture they are cut to.
struct GridLayout {
  int rows = 0;
  int columns = 0;
  CodedSize size;
};

std::optional<GridLayout> GridLayoutAt(std::span<const std::uint8_t> data) {
  Reader grid(data.data(), data.size());
  grid.Skip(1);
  const bool wide = (grid.Number(1) & 1) != 0;
  const int rows = static_cast<int>(grid.Number(1)) + 1;
  const int columns = static_cast<int>(grid.Number(1)) + 1;
  const std::uint64_t width = grid.Number(wide ? 4 : 2);
  const std::uint64_t height = grid.Number(wide ? 4 : 2);
  if (grid.spent()) return std::nullopt;
  return GridLayout{rows, columns, {static_cast<std::int64_t>(width), static_cast<std::int64_t>(height)}};
}

std::optional<CodedSize> GridAt(std::span<const std::uint8_t> data) {
  const std::optional<GridLayout> layout = GridLayoutAt(data);
  if (!layout) return std::nullopt;
  return layout->size;
}

// The items the item is derived from (its `dimg` references), in order.
std::vector<std::uint64_t> DerivedFrom(const Reader& children, std::uint64_t item) {
  const std::optional<Box> iref = FindBox(children, "iref");
  if (!iref) return {};
  Reader references = iref->content;
  const auto version = references.Number(1);
  references.Skip(3);
  const std::size_t idSize = version == 0 ? 2 : 4;
  while (std::optional<Box> reference = NextBox(references)) {
    Reader entry = reference->content;
    if (reference->type != "dimg" || entry.Number(idSize) != item) continue;
    const std::uint64_t count = entry.Number(2);
    std::vector<std::uint64_t> from;
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint64_t id = entry.Number(idSize);
      if (entry.spent()) return {};
      from.push_back(id);
    }
    return from;
  }
  return {};
}

std::optional<std::uint64_t> PrimaryItem(const Reader& children) {
  const std::optional<Box> pitm = FindBox(children, "pitm");
  if (!pitm) return std::nullopt;
  Reader primary = pitm->content;
  const auto version = primary.Number(1);
  primary.Skip(3);
  const std::uint64_t item = primary.Number(version == 0 ? 2 : 4);
  if (primary.spent()) return std::nullopt;
  return item;
}

// The size of the primary picture's grid: nothing when the primary
// picture is no grid, and an unread size when its data does not lie whole
// in one extent or cannot be read, since libheif may then read it
// otherwise.
struct GridSize {
  std::optional<CodedSize> size;
  bool unread = false;
};

GridSize PrimaryGridSize(const MetaItems& items, const Reader& children) {
  const std::optional<std::uint64_t> item = PrimaryItem(children);
  if (!item || items.Type(*item) != "grid") return {};
  std::optional<CodedSize> size = items.WholeInOneExtent(*item) ? GridAt(items.Data(*item)) : std::nullopt;
  return {size, !size};
}

// The children of the file's `meta` box, or nothing without one.
std::optional<Reader> MetaChildren(const Reader& file) {
  const std::optional<Box> meta = FindBox(file, "meta");
  if (!meta) return std::nullopt;
  Reader children = meta->content;
  children.Skip(4);
  return Reader(children.data() + children.at(), children.size() - children.at());
}

// Beyond this many coded pictures a file is refused for its items anyway.
constexpr int kMostCodedItemsJudged = 1024;

// The sizes an item's codec headers give: those of its configuration
// property and those at the start of its data, which the decoder reads
// after them. An HEVC or AV1 picture without a readable header is untold.
std::optional<HeaderSizes> CodedItemSizes(const MetaItems& items, std::uint64_t item, std::string_view type) {
  HeaderSizes sizes;
  const std::span<const std::uint8_t> data = items.Data(item);
  if (type == "hvc1") {
    const auto config = items.Property(item, "hvcC");
    if (config) sizes.Take(HevcConfigSizes(*config));
    sizes.Take(HevcDataSizes(data, config ? HevcLengthSize(*config) : 4));
  } else if (type == "av01") {
    if (const auto config = items.Property(item, "av1C")) sizes.Take(Av1ConfigSizes(*config));
    sizes.Take(Av1UnitSizes(data));
  } else {
    return std::nullopt;
  }
  if (!sizes.largest) sizes.untold = true;
  return sizes;
}

HeaderSizes CodedSizes(const MetaItems& items) {
  HeaderSizes sizes;
  int judged = 0;
  for (const auto& [item, type] : items.types()) {
    if (judged == kMostCodedItemsJudged) break;
    if (const std::optional<HeaderSizes> coded = CodedItemSizes(items, item, type)) {
      sizes.Take(*coded);
      ++judged;
    }
  }
  return sizes;
}

bool MirroredOrCropped(const MetaItems& items, std::uint64_t item) {
  return items.Property(item, "imir") || items.Property(item, "clap");
}

// The quarter turns anticlockwise of the item's `irot` box; nothing when it
// has one that cannot be read.
std::optional<int> QuarterTurns(const MetaItems& items, std::uint64_t item) {
  const auto turn = items.Property(item, "irot");
  if (!turn) return 0;
  if (turn->empty()) return std::nullopt;
  return (*turn)[0] & 3;
}

std::optional<PlainHevcPicture> PlainHevcItem(const MetaItems& items, std::uint64_t item) {
  if (items.Type(item) != "hvc1" || !items.WholeInOneExtent(item) || MirroredOrCropped(items, item)) {
    return std::nullopt;
  }
  const auto config = items.Property(item, "hvcC");
  const std::optional<int> quarters = QuarterTurns(items, item);
  if (!config || !quarters) return std::nullopt;
  return PlainHevcPicture{*config, items.Data(item), *quarters};
}

std::optional<PlainHevcGrid> PlainHevcGridItem(const MetaItems& items, const Reader& children, std::uint64_t item) {
  if (items.Type(item) != "grid" || MirroredOrCropped(items, item)) return std::nullopt;
  const std::optional<int> quarters = QuarterTurns(items, item);
  if (!quarters) return std::nullopt;
  const std::optional<GridLayout> layout = GridLayoutAt(items.Data(item));
  if (!layout || layout->size.width > INT_MAX || layout->size.height > INT_MAX) return std::nullopt;
  const std::vector<std::uint64_t> tiles = DerivedFrom(children, item);
  if (tiles.size() != static_cast<std::size_t>(layout->rows) * static_cast<std::size_t>(layout->columns)) {
    return std::nullopt;
  }
  PlainHevcGrid grid{layout->rows, layout->columns, static_cast<int>(layout->size.width),
                     static_cast<int>(layout->size.height), {}, *quarters};
  for (const std::uint64_t tile : tiles) {
    const std::optional<PlainHevcPicture> picture = PlainHevcItem(items, tile);
    if (!picture || picture->quarterTurns != 0) return std::nullopt;
    grid.tiles.push_back(*picture);
  }
  return grid;
}

Reader FileOf(const QByteArray& bytes) {
  return Reader(reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

HeifDeclared ReadHeifDeclared(const QByteArray& bytes) {
  const Reader file = FileOf(bytes);
  const std::optional<Reader> children = MetaChildren(file);
  if (!children) return {};
  const Reader& metaChildren = *children;
  HeifDeclared declared;
  if (const std::optional<Box> iinf = FindBox(metaChildren, "iinf")) {
    Reader count = iinf->content;
    const auto version = count.Number(1);
    count.Skip(3);
    declared.items = static_cast<std::int64_t>(count.Number(version == 0 ? 2 : 4));
  }
  const MetaItems items(file, metaChildren);
  declared.locationsUnreadable = items.locationsUnreadable();
  const HeaderSizes coded = CodedSizes(items);
  HeaderSizes decoded = coded;
  const GridSize grid = PrimaryGridSize(items, metaChildren);
  decoded.Take(grid.size);
  if (grid.unread) declared.locationsUnreadable = true;
  declared.largest = decoded.largest;
  declared.untold = coded.untold;
  return declared;
}

PlainHevcPrimary PrimaryPlainHevc(const QByteArray& bytes) {
  const Reader file = FileOf(bytes);
  const std::optional<Reader> children = MetaChildren(file);
  if (!children) return {};
  const std::optional<std::uint64_t> item = PrimaryItem(*children);
  if (!item) return {};
  const MetaItems items(file, *children);
  if (std::optional<PlainHevcPicture> picture = PlainHevcItem(items, *item)) return std::move(*picture);
  if (std::optional<PlainHevcGrid> grid = PlainHevcGridItem(items, *children, *item)) return std::move(*grid);
  return {};
}

}  // namespace hiyomi
