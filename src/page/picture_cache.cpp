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

std::optional<DecodedPicture> PictureCache::Find(const FileStamp& stamp, const LandingOrigins& origins) {
  const auto entry = entries_.find(stamp);
  if (entry == entries_.end()) return std::nullopt;
  const QRect region = LandingRegion(entry->second.fullSize, origins);
  for (Part& part : entry->second.parts) {
    if (part.region == region) {
      part.lastUsed = composition_;
      return part.picture;
    }
  }
  return std::nullopt;
}

void PictureCache::Insert(const FileStamp& stamp, const LandingOrigins& origins,
                          const DecodedPicture& picture) {
  Entry& entry = entries_[stamp];
  entry.fullSize = picture.fullSize;
  const QRect region = LandingRegion(picture.fullSize, origins);
  std::erase_if(entry.parts, [&region](const Part& part) { return part.region == region; });
  entry.parts.push_back(Part{region, picture, composition_});
}

std::size_t PictureCache::size() const {
  std::size_t count = 0;
  for (const auto& [stamp, entry] : entries_) count += entry.parts.size();
  return count;
}

}  // namespace hiyomi
