// HEIF and AVIF files: any bytes give the items and the largest picture
// their boxes and codec headers declare, or nothing; a file that declares
// a small picture with every header readable is decoded, to a picture of
// no more pixels than declared, or refused with a reason.
#include <QByteArray>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "fuzz_application.h"
#include "page/heif_boxes.h"
#include "page/heif_decode.h"
#include "page/picture_decode.h"

namespace {

// Larger pictures are judged and not decoded: decoding them only slows the
// run down.
constexpr std::int64_t kMostDecodedPixels = 512 * 512;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hiyomi::fuzz::StartApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const hiyomi::HeifDeclared declared = hiyomi::ReadHeifDeclared(bytes);
  Check(declared.items >= 0);
  if (!declared.largest) return 0;
  Check(declared.largest->width >= 0 && declared.largest->height >= 0);
  if (declared.untold || declared.largest->area() > kMostDecodedPixels || !hiyomi::IsHeif(bytes)) return 0;

  const hiyomi::PictureDecodeResult result = hiyomi::DecodePictureFor(bytes, hiyomi::OwnSizeNeed(std::nullopt));
  if (!result.picture) {
    Check(!result.error.empty());
    return 0;
  }
  const hiyomi::DecodedPicture& decoded = *result.picture;
  Check(!decoded.picture.isNull());
  Check(QRect(QPoint(0, 0), decoded.fullSize).contains(QRect(decoded.offset, decoded.picture.size())));
  Check(std::int64_t{decoded.fullSize.width()} * decoded.fullSize.height() <= declared.largest->area());
  return 0;
}
