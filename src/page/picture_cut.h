#pragma once

#include <optional>

#include "picture_bytes.h"
#include "picture_decode.h"
#include "picture_region.h"

namespace hiyomi {

// The part a request asks for, cut from a held part of the same picture
// that holds it at its own pixels; nothing when the held part does not
// cover the request, or when either is scaled, whose pixels a cut cannot
// reproduce. The cut is what decoding the request gives: the same pixels,
// place and sizes, and `bytes` (the file's) as the bytes it keeps.
std::optional<DecodedPicture> CutHeldPart(const DecodedPicture& held, const DecodeRequest& request,
                                          const PictureBytes& bytes);

}  // namespace hiyomi
