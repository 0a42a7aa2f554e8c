#include "picture_cache.h"

#include <algorithm>

namespace hiyomi {

void PictureCache::BeginComposition() {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    auto& parts = entry->second.parts;
    std::erase_if(parts, [this](const Part& part) { return part.lastUsed < composition_; });
    entry = parts.empty() ? entries_.erase(entry) : std::next(entry);
  }
  ++composition_;
}

std::optional<DecodedPicture> PictureCache::Find(const FileStamp& stamp, const PictureNeed& need) {
  const auto entry = entries_.find(stamp);
  if (entry == entries_.end()) return std::nullopt;
  const DecodeRequest request = RequestFor(entry->second.fullSize, need);
  for (Part& part : entry->second.parts) {
    if (part.region == request.region && part.size == request.size) {
      part.lastUsed = composition_;
      return part.picture;
    }
  }
  return std::nullopt;
}

void PictureCache::Insert(const FileStamp& stamp, const PictureNeed& need, const DecodedPicture& picture) {
  Entry& entry = entries_[stamp];
  entry.fullSize = picture.fullSize;
  const DecodeRequest request = RequestFor(picture.fullSize, need);
  std::erase_if(entry.parts, [&request](const Part& part) {
    return part.region == request.region && part.size == request.size;
  });
  entry.parts.push_back(Part{request.region, request.size, picture, composition_});
}

std::optional<DecodedPicture> PictureCache::Find(const FileStamp& stamp, const LandingOrigins& origins) {
  return Find(stamp, OwnSizeNeed(origins));
}

void PictureCache::Insert(const FileStamp& stamp, const LandingOrigins& origins,
                          const DecodedPicture& picture) {
  Insert(stamp, OwnSizeNeed(origins), picture);
}

std::size_t PictureCache::size() const {
  std::size_t count = 0;
  for (const auto& [stamp, entry] : entries_) count += entry.parts.size();
  return count;
}

}  // namespace hiyomi
