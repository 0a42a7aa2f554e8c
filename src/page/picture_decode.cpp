#include "picture_decode.h"

#include <QImageReader>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "bmp_rows.h"
#include "heif_boxes.h"
#include "heif_decode.h"
#include "jpeg_decode.h"
#include "jpeg_frame.h"
#include "jpeg_parts.h"
#include "picture_colour.h"
#include "picture_device.h"
#include "picture_integrity.h"
#include "picture_resample.h"
#include "picture_rows.h"
#include "png_rows.h"
#include "ppm_rows.h"
#include "tiff_bands.h"
#include "tiff_rows.h"
#include "webp_decode.h"
#include "layout/message_text.h"

namespace hiyomi {
namespace {

// The largest picture decoded: a 50-megapixel photo and some room. Larger
// declared sizes are refused before anything is allocated for them.
constexpr std::int64_t kPixelBudget = std::int64_t{64} << 20;

// The most a JPEG decoder may hold for a progressive picture's coefficients.
constexpr std::int64_t kCoefficientBudget = std::int64_t{200} << 20;

// Beyond these a JPEG is no photo but a file that would keep a decoder busy
// for long: cameras and editors write some tens of marker segments (a
// colour profile in at most 255 pieces among them), progressive encoders
// about ten scans and tuned ones a few tens.
constexpr int kMostJpegSegments = 1000;
constexpr int kMostJpegScans = 100;

// The largest picture decoded whole, as Qt's readers and libwebp's lossless
// decoder do: at four bytes a pixel, beside the file held in memory and the
// picture drawn from it, it stays within some 300 MB.
constexpr std::int64_t kWholePixelBudget = std::int64_t{40} << 20;

// Qt refuses by default to allocate more than 128 MB for one image. A
// picture within the budget for whole pictures, at four bytes a pixel, stays
// within this; a deeper one (floating point TIFF) only when it is smaller.
constexpr int kAllocationLimitMb = 4 * (kWholePixelBudget >> 20) + 16;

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

// The decoded part, in sRGB from the colour profile the file carries.
PictureDecodeResult Decoded(const QImage& image, const QByteArray& iccProfile, const DecodeRequest& request,
                            QSize fullSize, const PictureBytes& bytes) {
  const bool whole = request.region == QRect(QPoint(0, 0), fullSize) && image.size() == fullSize;
  return {DecodedPicture{ConvertToSrgb(ForPainting(image), iccProfile), request.region.topLeft(), fullSize,
                         whole ? PictureBytes() : bytes, request.region.size()},
          {}};
}

// Whether the request is reduced by the resampling filter: a picture for
// print that is decoded smaller than its own pixels.
bool Filtered(const DecodeRequest& request, const PictureNeed& need) {
  return ForPrint(need) && request.size != request.region.size();
}

// The reader's clip and scale act on the picture as stored, before it is
// turned upright.
QSize StoredSize(QSize upright, QImageIOHandler::Transformations turn) {
  return (turn & QImageIOHandler::TransformationRotate90) ? upright.transposed() : upright;
}

std::optional<std::string> OverBudget(QSize declared) {
  if (std::int64_t{declared.width()} * declared.height() <= kPixelBudget) return std::nullopt;
  return FillMessage(MessageText("Message", "the picture is too large (%1 x %2 pixels, at most %3 megapixels)"),
                     {std::to_string(declared.width()), std::to_string(declared.height()),
                      std::to_string(kPixelBudget >> 20)});
}

std::optional<std::string> OverWholeBudget(QSize declared) {
  if (std::int64_t{declared.width()} * declared.height() <= kWholePixelBudget) return std::nullopt;
  return FillMessage(
      MessageText("Message", "the picture is too large to read in its format (%1 x %2 pixels, at most %3 megapixels)"),
      {std::to_string(declared.width()), std::to_string(declared.height()), std::to_string(kWholePixelBudget >> 20)});
}

std::optional<std::string> OverCoefficientBudget(const QByteArray& bytes) {
  const std::optional<std::int64_t> needed = JpegCoefficientBytes(bytes);
  if (!needed || *needed <= kCoefficientBudget) return std::nullopt;
  return FillMessage(
      MessageText("Message", "the progressive JPEG is too large (%1 MB to decode, at most %2 MB)"),
      {std::to_string(*needed >> 20), std::to_string(kCoefficientBudget >> 20)});
}

std::optional<std::string> OverJpegParts(const QByteArray& bytes) {
  const std::optional<JpegParts> parts = CountJpegParts(bytes);
  if (!parts) return std::nullopt;
  if (parts->scans > kMostJpegScans) {
    return FillMessage(MessageText("Message", "the JPEG has too many scans (%1, at most %2)"),
                       {std::to_string(parts->scans), std::to_string(kMostJpegScans)});
  }
  if (parts->segments > kMostJpegSegments) {
    return FillMessage(MessageText("Message", "the JPEG has too many marker segments (%1, at most %2)"),
                       {std::to_string(parts->segments), std::to_string(kMostJpegSegments)});
  }
  return std::nullopt;
}

// The picture at the size, scaled smoothly when it has another.
QImage ScaledTo(const QImage& picture, QSize size) {
  return picture.size() == size ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Cuts and scales a whole decoded picture to the request.
PictureDecodeResult CutToRequest(const QImage& whole, const QByteArray& iccProfile, const PictureNeed& need,
                                 const PictureBytes& bytes) {
  const DecodeRequest request = RequestFor(whole.size(), need);
  if (Filtered(request, need)) {
    return Decoded(ResamplePicture(whole, QRectF(request.region), request.size), iccProfile, request, whole.size(),
                   bytes);
  }
  const QImage part = request.region.size() == whole.size() ? whole : whole.copy(request.region);
  return Decoded(ScaledTo(part, request.size), iccProfile, request, whole.size(), bytes);
}

// Decodes the whole picture, then cuts and scales it to the request.
PictureDecodeResult DecodeWhole(const PictureBytes& bytes, const PictureNeed& need) {
  const std::unique_ptr<QIODevice> device = OpenPictureDevice(bytes);
  QImageReader reader(device.get());
  reader.setAutoTransform(true);
  const QImage whole = reader.read();
  if (whole.isNull()) {
    return {std::nullopt,
            FillMessage(MessageText("Message", "cannot read the picture: %1"), {reader.errorString().toStdString()})};
  }
  return CutToRequest(whole, DeclaredProfile(whole), need, bytes);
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

// Reduces a JPEG's part by the filter as the decoder gives its rows, so
// that the part is never held whole.
class ResamplingTaker : public JpegRowTaker {
 public:
  explicit ResamplingTaker(QSize size) : size_(size) {}
  bool Begin(QSize part, const QRectF& regionInImage) override {
    resampler_.emplace(part, false, regionInImage, size_);
    return true;
  }
  void Take(const unsigned char* row) override { resampler_->Add(row); }
  QImage Result() { return resampler_ ? resampler_->Take() : QImage(); }

 private:
  QSize size_;
  std::optional<RowResampler> resampler_;
};

// JPEG pictures are decoded by libjpeg directly, which decodes only the
// rows and columns that are drawn and tells a picture cut short. For the
// screen it decodes at the smallest of its scales that still gives the
// output's pixels; for print at half size or whole, and the filter reduces
// that to the output's pixels row by row as they come, turned upright
// after, when it is smallest.
PictureDecodeResult DecodeJpegFor(const PictureBytes& bytes, const PictureNeed& need, QSize stored,
                                  QImageIOHandler::Transformations turn) {
  const QSize fullSize = StoredSize(stored, turn);
  const DecodeRequest request = RequestFor(fullSize, need);
  const QSize storedSize = StoredSize(request.size, turn);
  const QRect storedRegion = UprightToStored(request.region, stored, turn);
  if (Filtered(request, need)) {
    ResamplingTaker reduced(storedSize);
    const JpegDecodeResult part =
        DecodeJpegRegionRows(bytes.memory(), storedRegion, storedSize, JpegScales::HalfOrWhole, reduced);
    if (!part.error.empty()) return {std::nullopt, part.error};
    const QImage picture = reduced.Result();
    if (picture.isNull()) return {std::nullopt, MessageText("Message", "not enough memory to read the JPEG")};
    return Decoded(Upright(picture, turn), part.iccProfile, request, fullSize, bytes);
  }
  const JpegDecodeResult part = DecodeJpegRegion(bytes.memory(), storedRegion, storedSize);
  if (part.image.isNull()) return {std::nullopt, part.error};
  return Decoded(ScaledTo(Upright(part.image, turn), request.size), part.iccProfile, request, fullSize, bytes);
}

// PNG and TIFF pictures are read by their libraries row by row, at eight
// bits a channel however deep they are stored. For print the filter
// reduces the drawn part as the rows come; otherwise the drawn part is
// read into one image and scaled smoothly. Either reads no row below the
// part, and turns the result upright after.
PictureDecodeResult DecodeRowsFor(PictureRows& rows, const PictureBytes& bytes, const PictureNeed& need,
                                  QImageIOHandler::Transformations turn) {
  const QSize stored = rows.size();
  const QSize fullSize = StoredSize(stored, turn);
  const DecodeRequest request = RequestFor(fullSize, need);
  const QRect storedRegion = UprightToStored(request.region, stored, turn);
  if (Filtered(request, need)) {
    const QImage picture = ResampleRows(rows, QRectF(storedRegion), StoredSize(request.size, turn));
    if (picture.isNull()) return {std::nullopt, rows.error()};
    return Decoded(Upright(picture, turn), rows.iccProfile(), request, fullSize, bytes);
  }
  const QImage part = rows.ReadPart(storedRegion);
  if (part.isNull()) return {std::nullopt, rows.error()};
  return Decoded(ScaledTo(Upright(part, turn), request.size), rows.iccProfile(), request, fullSize, bytes);
}

// WebP pictures are decoded by libwebp directly, which produces only the
// drawn part's rows. For the screen it scales them to the output's pixels
// as it decodes; for print it gives them at their own pixels to the filter,
// which reduces them as they come. Either is turned upright after.
PictureDecodeResult DecodeWebpFor(const PictureBytes& bytes, const PictureNeed& need, QSize stored,
                                  QImageIOHandler::Transformations turn) {
  const QSize fullSize = StoredSize(stored, turn);
  const DecodeRequest request = RequestFor(fullSize, need);
  const QRect storedRegion = UprightToStored(request.region, stored, turn);
  const QSize storedSize = StoredSize(request.size, turn);
  const WebpDecodeResult part = Filtered(request, need) ? ReduceWebpRegion(bytes.memory(), storedRegion, storedSize)
                                                        : DecodeWebpRegion(bytes.memory(), storedRegion, storedSize);
  if (part.image.isNull()) return {std::nullopt, part.error};
  return Decoded(Upright(part.image, turn), part.iccProfile, request, fullSize, bytes);
}

// The reader of the bytes' own, when the format has one that takes them.
OpenedRows OpenRows(const QByteArray& format, const PictureBytes& bytes) {
  if (format == "png") return OpenPngRows(bytes);
  if (format == "tiff") {
    OpenedRows rows = OpenTiffRows(bytes);
    return rows.rows || !rows.error.empty() ? std::move(rows) : OpenTiffBands(bytes);
  }
  if (format == "ppm" || format == "pgm" || format == "pbm") return OpenPpmRows(bytes);
  if (format == "bmp") return OpenBmpRows(bytes);
  return {};
}

PictureDecodeResult DecodeHeifFor(const PictureBytes& file, const PictureNeed& need) {
  const QByteArray& bytes = file.memory();
  // A grid is decoded at its own size and a coded picture at the size its
  // header gives, whatever size the file states.
  if (const std::optional<CodedSize> largest = ReadHeifDeclared(bytes).largest) {
    const auto side = [](std::int64_t pixels) { return static_cast<int>(std::min<std::int64_t>(pixels, INT_MAX)); };
    if (const auto refusal = OverBudget(QSize(side(largest->width), side(largest->height)))) {
      return {std::nullopt, *refusal};
    }
  }
  const std::optional<QSize> declared = HeifSize(bytes);
  if (!declared) return {std::nullopt, DecodeHeifRows(bytes).error};
  if (const auto refusal = OverBudget(*declared)) return {std::nullopt, *refusal};
  const HeifPictureRows decoded = DecodeHeifRows(bytes);
  if (!decoded.rows) return {std::nullopt, decoded.error};
  return DecodeRowsFor(*decoded.rows, file, need, decoded.turn);
}

// JPEG, WebP and HEIF files are always held in memory, and only a file held in
// memory is looked at whole: one on disk is of a format read piece by piece.
PictureDecodeResult DecodeWithinBudget(const PictureBytes& bytes, const PictureNeed& need) {
  if (bytes.isEmpty()) return {std::nullopt, MessageText("Message", "the file is empty")};
  if (!EncodedPictureComplete(bytes)) return {std::nullopt, MessageText("Message", "the file is cut short")};
  const QByteArray& held = bytes.memory();
  if (const auto refusal = OverJpegParts(held)) return {std::nullopt, *refusal};
  if (IsHeif(held)) return DecodeHeifFor(bytes, need);
  SetAllocationLimit();

  // When the reader tells the size beforehand, only what is drawn is
  // decoded, at the size the output needs.
  const std::unique_ptr<QIODevice> device = OpenPictureDevice(bytes);
  QImageReader reader(device.get());
  reader.setAutoTransform(true);
  const QSize stored = reader.size();
  if (const auto refusal = OverBudget(stored)) return {std::nullopt, *refusal};
  if (const auto refusal = OverCoefficientBudget(held)) return {std::nullopt, *refusal};
  if (stored.isValid() && !stored.isEmpty()) {
    const QImageIOHandler::Transformations turn = reader.transformation();
    const OpenedRows opened = OpenRows(reader.format(), bytes);
    if (opened.rows) return DecodeRowsFor(*opened.rows, bytes, need, turn);
    if (!opened.error.empty()) return {std::nullopt, opened.error};
    if (reader.format() == "jpeg") {
      if (JpegColoursSupported(held)) return DecodeJpegFor(bytes, need, stored, turn);
      if (const std::string problem = JpegScanDataProblem(held); !problem.empty()) return {std::nullopt, problem};
    }
    const bool decodedWhole = reader.format() != "webp" || !IsStillWebp(held) || IsLosslessWebp(held);
    if (decodedWhole) {
      if (const auto refusal = OverWholeBudget(stored)) return {std::nullopt, *refusal};
    }
    if (reader.format() == "webp" && IsStillWebp(held)) return DecodeWebpFor(bytes, need, stored, turn);
    const QSize fullSize = StoredSize(stored, turn);
    const DecodeRequest request = RequestFor(fullSize, need);
    if (request.region != QRect(QPoint(0, 0), fullSize) || request.size != fullSize) {
      // For print the reader gives the part at its own pixels, for the filter.
      const bool filtered = Filtered(request, need);
      // A reader that cannot clip (TIFF, BMP) would copy the part out of
      // the whole picture it reads; the filter takes the part from the
      // whole picture instead.
      if (filtered && !reader.supportsOption(QImageIOHandler::ClipRect)) return DecodeWhole(bytes, need);
      reader.setClipRect(UprightToStored(request.region, stored, turn));
      if (!filtered) reader.setScaledSize(StoredSize(request.size, turn));
      const QImage part = reader.read();
      if (filtered && part.size() == request.region.size()) {
        return Decoded(ResamplePicture(part, QRectF(part.rect()), request.size), DeclaredProfile(part), request,
                       fullSize, bytes);
      }
      if (part.size() == request.size) return Decoded(part, DeclaredProfile(part), request, fullSize, bytes);
    }
  }
  return DecodeWhole(bytes, need);
}

}  // namespace

PictureDecodeResult DecodeWithinMemory(const std::function<PictureDecodeResult()>& decode) {
  try {
    return decode();
  } catch (const std::bad_alloc&) {
    return {std::nullopt, MessageText("Message", "not enough memory to read the picture")};
  }
}

PictureDecodeResult DecodePictureFor(const PictureBytes& bytes, const PictureNeed& need) {
  return DecodeWithinMemory([&bytes, &need] { return DecodeWithinBudget(bytes, need); });
}

std::optional<DecodedPicture> DecodePicture(const PictureBytes& bytes, const LandingOrigins& origins) {
  return DecodePictureFor(bytes, OwnSizeNeed(origins)).picture;
}

}  // namespace hiyomi
