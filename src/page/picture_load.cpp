/*
 * Fills a slot from a file: the path is opened, its bytes are read and decoded for the given need,
 * directly or through a cache. The slot is written only once a decode has succeeded, so a failed
 * load leaves the earlier picture in place, and RefitPicture can decode that one again from the
 * slot's encoded bytes.
 */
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

PictureDecodeResult Decode(const PictureFileBytes& read, const PictureNeed& need) {
  if (!read.bytes) return {std::nullopt, read.error};
  return DecodePictureFor(*read.bytes, need);
}

}  // namespace

PictureLoadResult LoadPicture(PictureSlot& slot, const std::string& path, const PictureNeed& need,
                              PictureCache* cache) {
  PictureFileOpening opening = PictureFile::Open(PicturePathForOpening(path));
  if (!opening.file) return {false, opening.error};
  PictureFile& file = *opening.file;
  const auto read = [&file] { return file.Read(); };
  // The callback borrows the local `file`, so it must not be kept beyond this call.
  const PictureDecodeResult decoded = cache != nullptr ? cache->Take(file.stamp(), need, read) : Decode(read(), need);
  if (!decoded.picture) return {false, decoded.error};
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
  // Unscaled pixels that include the requested region serve as they are: an 800 by 600 region held
  // at 800 by 600 covers a request for 300 by 200 inside it.
  if (ownSize && slot.picture.size() == slot.held().size() && slot.held().contains(request.region)) return;
  // If this decode fails, the slot keeps its present pixels.
  if (const auto decoded = DecodePictureFor(slot.encoded, need).picture) StorePicture(slot, *decoded, slot.path);
}

void RefitPicture(PictureSlot& slot, const LandingOrigins& origins) { RefitPicture(slot, OwnSizeNeed(origins)); }

}  // namespace hiyomi
