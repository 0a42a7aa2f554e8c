#include "picture_check.h"

#include <QSize>

#include "month_page.h"
#include "picture_decode.h"
#include "picture_file.h"
#include "picture_region.h"

namespace hiyomi {
namespace {

// The size the picture is decoded at: JPEG photos are decoded at libjpeg's
// smallest scale, an eighth of their sides.
constexpr QSize kCheckBox(8, 8);

}  // namespace

std::optional<std::string> PictureFileProblem(const std::string& path) {
  PictureFileOpening opening = PictureFile::Open(PicturePathForOpening(path));
  if (!opening.file) return opening.error;
  const PictureFileBytes read = opening.file->Read();
  if (!read.bytes) return read.error;
  const PictureDecodeResult decoded =
      DecodePictureFor(*read.bytes, PictureNeed{std::nullopt, PictureFit::Contain, kCheckBox, kPageDpi});
  if (!decoded.picture) return decoded.error;
  return std::nullopt;
}

}  // namespace hiyomi
