#pragma once

#include "month_page.h"
#include "picture_region.h"

namespace hiyomi {

// A slot that holds only part of its picture, or holds it smaller than its
// own size, is decoded again from its kept bytes when the way it will now
// be drawn needs other pixels. This keeps the page right when a load
// failed and the slot's earlier picture now stands somewhere else.
void RefitPicture(PictureSlot& slot, const PictureNeed& need);

// The same for a picture drawn at its own size from the origins.
void RefitPicture(PictureSlot& slot, const LandingOrigins& origins);

}  // namespace hiyomi
