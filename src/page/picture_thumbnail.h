#pragma once

#include <QImage>
#include <QSize>

#include <string>

namespace hiyomi {

// A small picture of a photo for choosing it, or why there is none.
struct PictureThumbnail {
  QImage image;       // upright, fitting the box whole; null when none
  std::string error;  // for the user; empty when there is an image
};

// Reads the picture file at path and makes its thumbnail, no larger than
// box, turned upright. Any format the page reads will do; the decoder is
// asked for no more pixels than the box needs, which is what keeps a large
// photo quick.
PictureThumbnail MakePictureThumbnail(const std::string& path, QSize box);

}  // namespace hiyomi
