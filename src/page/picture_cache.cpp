/*
 * Keeps decoded pictures by file stamp, each as one or more parts: a region at a decoded size.
 * Take looks among the parts first, then reads the file and decodes either a window around a moved
 * picture or just what is needed, and holds the result. Parts carry the number of the composition
 * that last used them, by which unused ones are dropped; BeginComposition therefore has to be
 * called between compositions.
 */
#include "picture_cache.h"

#include <algorithm>
#include <utility>

#include "picture_cut.h"

namespace hiyomi {
namespace {

// True when the region is decoded without scaling, one picture pixel for each decoded pixel.
bool OwnPixels(const DecodeRequest& request) { return request.size == request.region.size(); }

}  // namespace

PictureCache::PictureCache(PictureDecoder decode, std::int64_t windowPixels)
    : decode_(std::move(decode)), windowPixels_(windowPixels) {}

// Dropping comes before counting up: with composition_ at 3, parts last used in 2 go and those
// used in 3 stay. The other way round, everything would go.
void PictureCache::BeginComposition() {
  DropUnused();
  ++composition_;
}

void PictureCache::DropUnused() {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    auto& parts = entry->second.parts;
    std::erase_if(parts, [this](const Part& part) { return part.lastUsed < composition_; });
    entry = parts.empty() ? entries_.erase(entry) : std::next(entry);
  }
}

PictureDecodeResult PictureCache::Take(const FileStamp& stamp, const PictureNeed& need,
                                       const std::function<PictureFileBytes()>& read) {
  if (auto held = Find(stamp, need)) return {std::move(held), {}};
  const PictureFileBytes file = read();
  if (!file.bytes) return {std::nullopt, file.error};
  // Find has failed by now, so a part held at own size lies elsewhere. If the window cannot be
  // decoded or does not yield the cut, the plain decode below still runs with the bytes already
  // read.
  if (const auto window = MovedNeed(stamp, need)) {
    const PictureDecodeResult decoded = DecodeWithinMemory([&] { return decode_(*file.bytes, *window); });
    if (decoded.picture) {
      Hold(stamp, *window, *decoded.picture, *file.bytes, true);
      if (auto cut = Find(stamp, need)) return {std::move(cut), {}};
    }
  }
  PictureDecodeResult decoded = DecodeWithinMemory([&] { return decode_(*file.bytes, need); });
  if (decoded.picture) Hold(stamp, need, *decoded.picture, *file.bytes, false);
  return decoded;
}

std::optional<DecodedPicture> PictureCache::Find(const FileStamp& stamp, const PictureNeed& need) {
  const auto entry = entries_.find(stamp);
  if (entry == entries_.end()) return std::nullopt;
  const DecodeRequest request = RequestFor(entry->second.fullSize, need);
  for (Part& part : entry->second.parts) {
    // An exact match is preferred to a cut. Either way the part is marked as used, so a window
    // stays held while cuts are taken from it.
    if (part.region == request.region && part.size == request.size) {
      part.lastUsed = composition_;
      return part.picture;
    }
  }
  for (Part& part : entry->second.parts) {
    if (auto cut = CutHeldPart(part.picture, request, part.bytes)) {
      part.lastUsed = composition_;
      return cut;
    }
  }
  return std::nullopt;
}

std::optional<PictureNeed> PictureCache::MovedNeed(const FileStamp& stamp, const PictureNeed& need) const {
  const auto entry = entries_.find(stamp);
  if (entry == entries_.end()) return std::nullopt;
  const QSize fullSize = entry->second.fullSize;
  const DecodeRequest request = RequestFor(fullSize, need);
  const bool heldElsewhere = std::any_of(entry->second.parts.begin(), entry->second.parts.end(),
                                         [](const Part& part) { return part.size == part.region.size(); });
  if (!OwnPixels(request) || !heldElsewhere) return std::nullopt;
  return WindowNeed(fullSize, MovingWindow(fullSize, request.region, windowPixels_), need.dpi, need.page);
}

void PictureCache::Insert(const FileStamp& stamp, const PictureNeed& need, const DecodedPicture& picture) {
  Hold(stamp, need, picture, picture.encoded, false);
}

void PictureCache::Hold(const FileStamp& stamp, const PictureNeed& need, const DecodedPicture& picture,
                        const PictureBytes& bytes, bool window) {
  const DecodeRequest request = RequestFor(picture.fullSize, need);
  if (window) {
    // The window replaces the one held before, and the parts of this
    // picture it covers.
    for (auto& item : entries_) std::erase_if(item.second.parts, [](const Part& part) { return part.window; });
    // Clearing windows can leave any entry without parts, even this file's own. This has to
    // precede the reference taken below, which an erase could leave dangling.
    std::erase_if(entries_, [](const auto& entry) { return entry.second.parts.empty(); });
  }
  Entry& entry = entries_[stamp];
  entry.fullSize = picture.fullSize;
  // A new part replaces one with the same region and size. A window also replaces own-size parts
  // inside it: one covering 0 to 100 both ways drops a part covering 10 to 60, but keeps a scaled
  // one.
  std::erase_if(entry.parts, [&request, window](const Part& part) {
    const bool same = part.region == request.region && part.size == request.size;
    const bool covered = window && part.size == part.region.size() && request.region.contains(part.region);
    return same || covered;
  });
  entry.parts.push_back(Part{request.region, request.size, picture, bytes, window, composition_});
}

std::optional<DecodedPicture> PictureCache::Find(const FileStamp& stamp, const LandingOrigins& origins) {
  return Find(stamp, OwnSizeNeed(origins));
}

void PictureCache::Insert(const FileStamp& stamp, const LandingOrigins& origins,
                          const DecodedPicture& picture) {
  Insert(stamp, OwnSizeNeed(origins), picture);
}

// Counts parts, not files: one file held at two sizes counts as two.
std::size_t PictureCache::size() const {
  std::size_t count = 0;
  for (const auto& [stamp, entry] : entries_) count += entry.parts.size();
  return count;
}

}  // namespace hiyomi
