#pragma once

namespace hiyomi {

// How a picture fills the box it is placed in.
enum class PictureFit : int {
  OwnSize = 0,  // drawn at its own pixel size from the box's top-left corner
  Cover = 1,    // scaled to fill the whole box, cut evenly around its centre
  Contain = 2,  // scaled to show whole inside the box, centred
  Stretch = 3,  // scaled to the box's size, whatever its proportions
};

}  // namespace hiyomi
