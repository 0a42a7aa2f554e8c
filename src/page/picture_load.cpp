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
  slot.sourceSize = decoded.sourceSize;
  slot.fullSize = decoded.fullSize;
  slot.encoded = decoded.encoded;
  slot.path = path;
}

}  // namespace

PictureLoadResult LoadPicture(PictureSlot& slot, const std::string& path, const PictureNeed& need,
                              PictureCache* cache) {
  PictureFileOpening opening = PictureFile::Open(PicturePathForOpening(path));
  if (!opening.file) return {false, opening.error};
  PictureFile& file = *opening.file;
  if (cache != nullptr) {
    if (const auto cached = cache->Find(file.stamp(), need)) {
      StorePicture(slot, *cached, path);
      return {true, {}};
    }
  }
  const PictureFileBytes read = file.ReadAll();
  if (!read.bytes) return {false, read.error};
  const PictureDecodeResult decoded = DecodePictureFor(*read.bytes, need);
  if (!decoded.picture) return {false, decoded.error};
  if (cache != nullptr) cache->Insert(file.stamp(), need, *decoded.picture);
  StorePicture(slot, *decoded.picture, path);
  return {true, {}};
}

int LoadPictureFile(PictureSlot& slot, const std::string& path, const LandingOrigins& landingOrigins,
                    PictureCache* cache) {
  return LoadPicture(slot, path, OwnSizeNeed(landingOrigins), cache).stored ? 1 : 0;
}

void RefitPicture(PictureSlot& slot, const PictureNeed& need) {
  if (!slot.isPart()) return;
  const DecodeRequest request = RequestFor(slot.fullSize, need);
  if (slot.held() == request.region && slot.picture.size() == request.size) return;
  const bool ownSize = need.fit == PictureFit::OwnSize || need.box.isEmpty();
  if (ownSize && slot.picture.size() == slot.held().size() && slot.held().contains(request.region)) return;
  if (const auto decoded = DecodePictureFor(slot.encoded, need).picture) StorePicture(slot, *decoded, slot.path);
}

void RefitPicture(PictureSlot& slot, const LandingOrigins& origins) { RefitPicture(slot, OwnSizeNeed(origins)); }

}  // namespace hiyomi
