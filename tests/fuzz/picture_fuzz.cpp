// Picture decoding, every format Qt's readers take: any bytes decode to a
// picture or are refused, and a decoded part lies within its whole picture,
// drawn at its own size or fitted into a box at screen or print resolution.
#include <QByteArray>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "fuzz_application.h"
#include "page/picture_decode.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Where the picture may land: nowhere in particular, or at one or two
// places the first bytes choose.
hiyomi::LandingOrigins Origins(const std::uint8_t* data, std::size_t size) {
  if (size < 3 || data[0] % 3 == 0) return std::nullopt;
  std::vector<QPoint> origins{QPoint(static_cast<std::int8_t>(data[1]) * 4, static_cast<std::int8_t>(data[2]) * 4)};
  if (data[0] % 3 == 2) origins.emplace_back(-200, 300);
  return origins;
}

// How the picture is drawn: at its own size, or (first byte 128 and over)
// fitted into a box the next bytes size, at 96 or 300 dpi.
hiyomi::PictureNeed Need(const std::uint8_t* data, std::size_t size) {
  if (size < 3 || data[0] < 128) return hiyomi::OwnSizeNeed(Origins(data, size));
  const hiyomi::PictureFit fits[] = {hiyomi::PictureFit::Cover, hiyomi::PictureFit::Contain,
                                     hiyomi::PictureFit::Stretch};
  return hiyomi::PictureNeed{std::nullopt, fits[data[0] % 3], QSize(1 + data[1] % 240, 1 + data[2] % 240),
                             data[0] % 2 == 0 ? 96 : 300};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hiyomi::fuzz::StartApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t skip = size < 3 ? 0 : 3;
  const QByteArray bytes(reinterpret_cast<const char*>(data + skip), static_cast<qsizetype>(size - skip));
  const std::optional<hiyomi::DecodedPicture> decoded = hiyomi::DecodePictureFor(bytes, Need(data, size)).picture;
  if (!decoded) return 0;
  Check(!decoded->picture.isNull());
  Check(QRect(QPoint(0, 0), decoded->fullSize).contains(QRect(decoded->offset, decoded->picture.size())));
  return 0;
}
