#include "picture_thumbnail.h"

#include <utility>

#include "picture_decode.h"
#include "picture_file.h"

namespace hiyomi {

PictureThumbnail MakePictureThumbnail(const std::string& path, QSize box) {
  PictureFileOpening opening = PictureFile::Open(PicturePathForOpening(path));
  if (!opening.file) return {QImage(), opening.error};
  const PictureFileBytes read = opening.file->ReadAll();
  if (!read.bytes) return {QImage(), read.error};
  const PictureDecodeResult decoded = DecodePictureFor(*read.bytes, PictureNeed{std::nullopt, PictureFit::Contain, box, 96});
  if (!decoded.picture) return {QImage(), decoded.error};
  QImage image = decoded.picture->picture;
  if (image.width() > box.width() || image.height() > box.height()) {
    image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  return {std::move(image), {}};
}

}  // namespace hiyomi
