#include "picture_load.h"

#include "compose.h"
#include "picture_cache.h"
#include "picture_decode.h"
#include "picture_file.h"

namespace hiyomi {
namespace {

void StorePicture(PictureSlot& slot, const DecodedPicture& decoded, const std::string& path) {
  slot.picture = decoded.picture;
  slot.offset = decoded.offset;
  slot.fullSize = decoded.fullSize;
  slot.encoded = decoded.encoded;
  slot.path = path;
}

}  // namespace

int LoadPictureFile(PictureSlot& slot, const std::string& path, const LandingOrigins& landingOrigins,
                    PictureCache* cache) {
  std::optional<PictureFile> file = PictureFile::Open(PicturePathForOpening(path));
  if (!file) return 0;
  if (cache != nullptr) {
    if (const auto cached = cache->Find(file->stamp(), landingOrigins)) {
      StorePicture(slot, *cached, path);
      return 1;
    }
  }
  const std::optional<QByteArray> bytes = file->ReadAll();
  if (!bytes) return 0;
  const auto decoded = DecodePicture(*bytes, landingOrigins);
  if (!decoded) return 0;
  if (cache != nullptr) cache->Insert(file->stamp(), landingOrigins, *decoded);
  StorePicture(slot, *decoded, path);
  return 1;
}

void RefitPicture(PictureSlot& slot, const LandingOrigins& origins) {
  if (!slot.isPart()) return;
  const QRect held(slot.offset, slot.picture.size());
  if (held.contains(LandingRegion(slot.fullSize, origins))) return;
  if (const auto decoded = DecodePicture(slot.encoded, origins)) {
    StorePicture(slot, *decoded, slot.path);
  }
}

}  // namespace hiyomi
