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

// Makes the thumbnail of the picture file at path, no larger than box,
// turned upright. A JPEG photo's own thumbnail in its EXIF data is taken
// when it is at least as large as the box asks or at least 120 pixels on
// its long side: then only the file's first bytes are read. Otherwise the
// file is read and decoded, in any format the page reads, the decoder
// asked for no more pixels than the box needs, which keeps a large photo
// quick.
PictureThumbnail MakePictureThumbnail(const std::string& path, QSize box);

}  // namespace hiyomi
