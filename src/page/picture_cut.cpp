/*
 * Serves a request from pixels already decoded, comparing regions in whole-picture coordinates and
 * shifting to the held part's own only for the copy.
 */
#include "picture_cut.h"

#include <QRect>

namespace hiyomi {

std::optional<DecodedPicture> CutHeldPart(const DecodedPicture& held, const DecodeRequest& request,
                                          const PictureBytes& bytes) {
  const QSize heldSource = held.sourceSize.isEmpty() ? held.picture.size() : held.sourceSize;
  const QRect heldRegion(held.offset, heldSource);
  const bool ownPixels = held.picture.size() == heldSource && request.size == request.region.size();
  if (!ownPixels || !heldRegion.contains(request.region)) return std::nullopt;
  const bool whole = request.region == QRect(QPoint(0, 0), held.fullSize);
  // With a held offset of (100, 50), a region starting at (120, 60) is copied from (20, 10).
  return DecodedPicture{held.picture.copy(request.region.translated(-held.offset)), request.region.topLeft(),
                        held.fullSize, whole ? PictureBytes() : bytes, request.region.size()};
}

}  // namespace hiyomi
