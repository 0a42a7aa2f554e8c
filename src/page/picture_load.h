#pragma once

#include "month_page.h"
#include "picture_region.h"

namespace hiyomi {

// A slot that holds only part of its picture is decoded again from its
// kept bytes when pictures landing at the origins need more of it. This
// keeps the page right when a load failed and the slot's earlier picture now
// stands somewhere else.
void RefitPicture(PictureSlot& slot, const LandingOrigins& origins);

}  // namespace hiyomi
