#include "picture_decode.h"

#include <QBuffer>
#include <QImageReader>

#include "picture_integrity.h"

namespace hiyomi {
namespace {

// Qt refuses by default to allocate more than 128 MB for one image, which a
// 50-megapixel photo decoded whole exceeds.
constexpr int kAllocationLimitMb = 1024;

void RaiseAllocationLimit() {
  static const bool raised = [] {
    if (QImageReader::allocationLimit() < kAllocationLimitMb) {
      QImageReader::setAllocationLimit(kAllocationLimitMb);
    }
    return true;
  }();
  (void)raised;
}

QImage ForPainting(const QImage& image) {
  const QImage::Format format =
      image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  return image.format() == format ? image : image.convertToFormat(format);
}

}  // namespace

std::optional<DecodedPicture> DecodePicture(const QByteArray& bytes, const LandingOrigins& origins) {
  if (bytes.isEmpty() || !EncodedPictureComplete(bytes)) return std::nullopt;
  RaiseAllocationLimit();

  // When the reader tells the size beforehand, only the part that can land
  // is decoded. The clip is given in the file's own orientation.
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QSize stored = reader.size();
  if (stored.isValid() && !stored.isEmpty()) {
    const QImageIOHandler::Transformations turn = reader.transformation();
    const QSize fullSize = (turn & QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
    const QRect region = LandingRegion(fullSize, origins);
    if (region != QRect(QPoint(0, 0), fullSize)) {
      reader.setClipRect(UprightToStored(region, stored, turn));
      const QImage part = reader.read();
      if (part.size() == region.size()) {
        return DecodedPicture{ForPainting(part), region.topLeft(), fullSize, bytes};
      }
    }
  }

  // Otherwise the whole picture is decoded, and cut down to the part that
  // can land.
  QBuffer wholeBuffer;
  wholeBuffer.setData(bytes);
  wholeBuffer.open(QIODevice::ReadOnly);
  QImageReader wholeReader(&wholeBuffer);
  wholeReader.setAutoTransform(true);
  const QImage whole = wholeReader.read();
  if (whole.isNull()) return std::nullopt;
  const QRect region = LandingRegion(whole.size(), origins);
  if (region.size() == whole.size()) return DecodedPicture{ForPainting(whole), QPoint(0, 0), whole.size(), {}};
  return DecodedPicture{ForPainting(whole.copy(region)), region.topLeft(), whole.size(), bytes};
}

}  // namespace hiyomi
