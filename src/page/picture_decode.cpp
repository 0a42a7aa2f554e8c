#include "picture_decode.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>

#include <cstdint>
#include <string>

#include "heif_decode.h"
#include "jpeg_decode.h"
#include "jpeg_frame.h"
#include "picture_integrity.h"

namespace hiyomi {
namespace {

// The largest picture decoded: a 50-megapixel photo and some room. Larger
// declared sizes are refused before anything is allocated for them.
constexpr std::int64_t kPixelBudget = std::int64_t{64} << 20;

// The most a JPEG decoder may hold for a progressive picture's coefficients.
constexpr std::int64_t kCoefficientBudget = std::int64_t{200} << 20;

// Qt refuses by default to allocate more than 128 MB for one image, which a
// 50-megapixel photo decoded whole exceeds; a picture within the budget, at
// four bytes a pixel, stays within this.
constexpr int kAllocationLimitMb = 4 * (kPixelBudget >> 20) + 16;

void SetAllocationLimit() {
  static const bool set = [] {
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    return true;
  }();
  (void)set;
}

QImage ForPainting(const QImage& image) {
  const QImage::Format format =
      image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  return image.format() == format ? image : image.convertToFormat(format);
}

PictureDecodeResult Decoded(const QImage& image, const DecodeRequest& request, QSize fullSize,
                            const QByteArray& bytes) {
  const bool whole = request.region == QRect(QPoint(0, 0), fullSize) && image.size() == fullSize;
  return {DecodedPicture{ForPainting(image), request.region.topLeft(), fullSize, whole ? QByteArray() : bytes,
                         request.region.size()},
          {}};
}

// The reader's clip and scale act on the picture as stored, before it is
// turned upright.
QSize StoredSize(QSize upright, QImageIOHandler::Transformations turn) {
  return (turn & QImageIOHandler::TransformationRotate90) ? upright.transposed() : upright;
}

std::optional<std::string> OverBudget(QSize declared) {
  if (std::int64_t{declared.width()} * declared.height() <= kPixelBudget) return std::nullopt;
  return "画像が大きすぎます（" + std::to_string(declared.width()) + " x " + std::to_string(declared.height()) +
         " ピクセル、上限 " + std::to_string(kPixelBudget >> 20) + " メガピクセル）";
}

std::optional<std::string> OverCoefficientBudget(const QByteArray& bytes) {
  const std::optional<std::int64_t> needed = JpegCoefficientBytes(bytes);
  if (!needed || *needed <= kCoefficientBudget) return std::nullopt;
  return "プログレッシブ JPEG が大きすぎます（復号に " + std::to_string(*needed >> 20) + " MB、上限 " +
         std::to_string(kCoefficientBudget >> 20) + " MB）";
}

// Cuts and scales a whole decoded picture to the request.
PictureDecodeResult CutToRequest(const QImage& whole, const PictureNeed& need, const QByteArray& bytes) {
  const DecodeRequest request = RequestFor(whole.size(), need);
  QImage part = request.region.size() == whole.size() ? whole : whole.copy(request.region);
  if (part.size() != request.size) {
    part = part.scaled(request.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return Decoded(part, request, whole.size(), bytes);
}

// Decodes the whole picture, then cuts and scales it to the request.
PictureDecodeResult DecodeWhole(const QByteArray& bytes, const PictureNeed& need) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QImage whole = reader.read();
  if (whole.isNull()) return {std::nullopt, "画像を読めません: " + reader.errorString().toStdString()};
  return CutToRequest(whole, need, bytes);
}

// Turns a picture as stored upright: mirrored and flipped first, then a
// quarter turn clockwise, as the image reader does.
QImage Upright(const QImage& stored, QImageIOHandler::Transformations turn) {
  const bool mirror = turn & QImageIOHandler::TransformationMirror;
  const bool flip = turn & QImageIOHandler::TransformationFlip;
  QImage image = mirror || flip ? stored.mirrored(mirror, flip) : stored;
  if (turn & QImageIOHandler::TransformationRotate90) image = image.transformed(QTransform().rotate(90));
  return image;
}

// JPEG pictures are decoded by libjpeg directly, which decodes only the
// rows and columns that are drawn, at the smallest of its scales that
// still gives the output's pixels, and tells a picture cut short.
PictureDecodeResult DecodeJpegFor(const QByteArray& bytes, const PictureNeed& need, QSize stored,
                                  QImageIOHandler::Transformations turn) {
  const QSize fullSize = StoredSize(stored, turn);
  const DecodeRequest request = RequestFor(fullSize, need);
  const JpegDecodeResult part =
      DecodeJpegRegion(bytes, UprightToStored(request.region, stored, turn), StoredSize(request.size, turn));
  if (part.image.isNull()) return {std::nullopt, part.error};
  QImage upright = Upright(part.image, turn);
  if (upright.size() != request.size) {
    upright = upright.scaled(request.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return Decoded(upright, request, fullSize, bytes);
}

PictureDecodeResult DecodeHeifFor(const QByteArray& bytes, const PictureNeed& need) {
  const std::optional<QSize> declared = HeifSize(bytes);
  if (!declared) return {std::nullopt, DecodeHeif(bytes).error};
  if (const auto refusal = OverBudget(*declared)) return {std::nullopt, *refusal};
  const HeifPicture whole = DecodeHeif(bytes);
  if (whole.picture.isNull()) return {std::nullopt, whole.error};
  return CutToRequest(whole.picture, need, bytes);
}

}  // namespace

PictureDecodeResult DecodePictureFor(const QByteArray& bytes, const PictureNeed& need) {
  if (bytes.isEmpty()) return {std::nullopt, "空のファイルです"};
  if (!EncodedPictureComplete(bytes)) return {std::nullopt, "ファイルが途中で切れています"};
  if (IsHeif(bytes)) return DecodeHeifFor(bytes, need);
  SetAllocationLimit();

  // When the reader tells the size beforehand, only what is drawn is
  // decoded, at the size the output needs.
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QSize stored = reader.size();
  if (const auto refusal = OverBudget(stored)) return {std::nullopt, *refusal};
  if (const auto refusal = OverCoefficientBudget(bytes)) return {std::nullopt, *refusal};
  if (stored.isValid() && !stored.isEmpty()) {
    const QImageIOHandler::Transformations turn = reader.transformation();
    if (reader.format() == "jpeg" && JpegColoursSupported(bytes)) return DecodeJpegFor(bytes, need, stored, turn);
    const QSize fullSize = StoredSize(stored, turn);
    const DecodeRequest request = RequestFor(fullSize, need);
    if (request.region != QRect(QPoint(0, 0), fullSize) || request.size != fullSize) {
      reader.setClipRect(UprightToStored(request.region, stored, turn));
      reader.setScaledSize(StoredSize(request.size, turn));
      const QImage part = reader.read();
      if (part.size() == request.size) return Decoded(part, request, fullSize, bytes);
    }
  }
  return DecodeWhole(bytes, need);
}

std::optional<DecodedPicture> DecodePicture(const QByteArray& bytes, const LandingOrigins& origins) {
  return DecodePictureFor(bytes, OwnSizeNeed(origins)).picture;
}

}  // namespace hiyomi
