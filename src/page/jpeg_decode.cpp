#include "jpeg_decode.h"

#include <QtGlobal>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "huge_pages.h"
#include "layout/message_text.h"

namespace hiyomi {
namespace {

// Four bytes a pixel in the order of QImage::Format_RGB32, the fourth 0xFF.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32 = JCS_EXT_BGRA;
#else
constexpr J_COLOR_SPACE kRgb32 = JCS_EXT_ARGB;
#endif

// The marker that carries a colour profile, in pieces.
constexpr int kIccMarker = JPEG_APP0 + 2;

// libjpeg reports an error by calling error_exit, which must not return:
// it jumps back to the call of the decoder that failed. A warning that the
// entropy-coded data ran into a marker before the rows were complete marks
// the picture as cut short.
struct ErrorManager {
  jpeg_error_mgr base;  // first, so libjpeg's pointer is this struct's too
  std::jmp_buf jump;
  bool cutShort = false;
  char message[JMSG_LENGTH_MAX] = {};
};

void OnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
  if (level >= 0) return;  // trace messages
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  if (info->err->msg_code == JWRN_HIT_MARKER) errors->cutShort = true;
  ++info->err->num_warnings;
}

// The first and one-past-last scaled pixel that covers [from, from + length)
// of the stored picture at eighths/8.
int ScaledFloor(int pixel, int eighths) { return pixel * eighths / 8; }
int ScaledCeil(int pixel, int eighths) { return (pixel * eighths + 7) / 8; }

// The smallest of the decoder's scales n/8 allowed at which region itself,
// before its edges are rounded out to whole scaled pixels, gives at least
// size pixels; a region wanted at its own size is always decoded at full
// scale.
int ScaleEighths(const QRect& region, QSize size, JpegScales scales) {
  const auto enough = [&](int eighths) {
    return std::int64_t{region.width()} * eighths >= std::int64_t{size.width()} * 8 &&
           std::int64_t{region.height()} * eighths >= std::int64_t{size.height()} * 8;
  };
  if (scales == JpegScales::HalfOrWhole) return enough(4) ? 4 : 8;
  for (int eighths = 1; eighths < 8; ++eighths) {
    if (enough(eighths)) return eighths;
  }
  return 8;
}

// One decompression of the bytes. Each step returns false, with the
// decoder's message, when libjpeg reports an error; nothing that needs
// destruction is changed between a step's jump point and its calls.
class Decompressor {
 public:
  explicit Decompressor(const QByteArray& bytes) : bytes_(bytes) {
    info_.err = jpeg_std_error(&errors_.base);
    errors_.base.error_exit = OnError;
    errors_.base.emit_message = OnMessage;
    if (setjmp(errors_.jump)) return;
    jpeg_create_decompress(&info_);
    created_ = true;
    jpeg_mem_src(&info_, reinterpret_cast<const unsigned char*>(bytes_.constData()),
                 static_cast<unsigned long>(bytes_.size()));
    jpeg_save_markers(&info_, kIccMarker, 0xFFFF);
    ready_ = true;
  }
  ~Decompressor() {
    if (created_) jpeg_destroy_decompress(&info_);
  }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  bool ReadHeader() {
    if (!ready_ || setjmp(errors_.jump)) return false;
    return jpeg_read_header(&info_, TRUE) == JPEG_HEADER_OK;
  }

  // The ICC profile of the APP2 markers read with the header; empty
  // without one, or when its pieces do not make a whole.
  QByteArray IccProfile() {
    JOCTET* data = nullptr;
    unsigned int length = 0;
    if (setjmp(errors_.jump) || !jpeg_read_icc_profile(&info_, &data, &length)) return {};
    QByteArray profile(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    std::free(data);
    return profile;
  }

  bool ColoursSupported() const {
    return info_.jpeg_color_space == JCS_YCbCr || info_.jpeg_color_space == JCS_RGB ||
           info_.jpeg_color_space == JCS_GRAYSCALE;
  }

  // Starts decoding at eighths/8, keeping only the columns [left, right)
  // of the scaled picture when crop is set; the decoder widens them to its
  // block edges, and *first is the first column it keeps.
  bool Start(int eighths, bool crop, int left, int right, int* first) {
    if (setjmp(errors_.jump)) return false;
    info_.scale_num = static_cast<unsigned int>(eighths);
    info_.scale_denom = 8;
    info_.out_color_space = kRgb32;
    jpeg_start_decompress(&info_);
    JDIMENSION offset = 0, width = info_.output_width;
    if (crop && (left > 0 || right < static_cast<int>(info_.output_width))) {
      offset = static_cast<JDIMENSION>(left);
      width = static_cast<JDIMENSION>(right - left);
      jpeg_crop_scanline(&info_, &offset, &width);
    }
    *first = static_cast<int>(offset);
    return true;
  }

  // Starts decoding at the smallest scale, in the colour space the
  // decoder gives by default for the picture's own (CMYK for CMYK).
  bool StartSmallest() {
    if (setjmp(errors_.jump)) return false;
    info_.scale_num = 1;
    info_.scale_denom = 8;
    jpeg_start_decompress(&info_);
    return true;
  }

  bool Skip(int rows) {
    if (setjmp(errors_.jump)) return false;
    if (rows > 0) jpeg_skip_scanlines(&info_, static_cast<JDIMENSION>(rows));
    return true;
  }

  bool ReadRow(unsigned char* row) {
    if (setjmp(errors_.jump)) return false;
    JSAMPROW rows[1] = {row};
    return jpeg_read_scanlines(&info_, rows, 1) == 1;
  }

  int outputWidth() const { return static_cast<int>(info_.output_width); }
  int outputHeight() const { return static_cast<int>(info_.output_height); }
  int outputComponents() const { return info_.output_components; }
  bool cutShort() const { return errors_.cutShort; }
  std::string message() const { return errors_.message; }

 private:
  const QByteArray& bytes_;
  jpeg_decompress_struct info_{};
  ErrorManager errors_;
  bool created_ = false;
  bool ready_ = false;  // created, with the bytes as its source
};

JpegDecodeResult Refused(std::string error) { return {QImage(), QRectF(), QByteArray(), std::move(error)}; }

JpegDecodeResult Failed(const Decompressor& decoder) {
  const std::string reason = decoder.message();
  return Refused(reason.empty() ? MessageText("Message", "cannot read the JPEG")
                                : FillMessage(MessageText("Message", "cannot read the JPEG: %1"), {reason}));
}

JpegDecodeResult CutShort() { return Refused(MessageText("Message", "the file is cut short")); }

// Keeps the rows of a part in an image.
class ImageTaker : public JpegRowTaker {
 public:
  bool Begin(QSize part, const QRectF& regionInImage) override {
    image_ = LargeImage(part, QImage::Format_RGB32);
    regionInImage_ = regionInImage;
    return !image_.isNull();
  }
  void Take(const unsigned char* row) override {
    std::memcpy(image_.scanLine(rows_++), row, std::size_t(image_.width()) * 4);
  }
  QImage image() const { return image_; }
  QRectF regionInImage() const { return regionInImage_; }

 private:
  QImage image_;
  QRectF regionInImage_;
  int rows_ = 0;
};

}  // namespace

JpegDecodeResult DecodeJpegRegionRows(const QByteArray& bytes, const QRect& region, QSize size, JpegScales scales,
                                      JpegRowTaker& taker) {
  Decompressor decoder(bytes);
  if (!decoder.ReadHeader()) return Failed(decoder);
  const QByteArray iccProfile = decoder.IccProfile();

  // At full scale every column is decoded, as a whole decode does, and the
  // region is taken out of each row; scaled down, the decoder leaves out
  // the columns and rows outside the region.
  const int eighths = ScaleEighths(region, size, scales);
  const bool scaled = eighths < 8;
  const int left = ScaledFloor(region.x(), eighths);
  const int top = ScaledFloor(region.y(), eighths);
  const int right = ScaledCeil(region.x() + region.width(), eighths);
  const int bottom = ScaledCeil(region.y() + region.height(), eighths);
  int first = 0;
  if (!decoder.Start(eighths, scaled, left, right, &first)) return Failed(decoder);
  if (right > first + decoder.outputWidth() || bottom > decoder.outputHeight() || left < first) {
    return Refused(MessageText("Message", "the JPEG region lies outside the picture"));
  }

  const double scale = eighths / 8.0;
  const QRectF regionInImage(region.x() * scale - left, region.y() * scale - top, region.width() * scale,
                             region.height() * scale);
  if (!taker.Begin(QSize(right - left, bottom - top), regionInImage)) {
    return Refused(MessageText("Message", "not enough memory to read the JPEG"));
  }
  std::vector<unsigned char> row(static_cast<std::size_t>(decoder.outputWidth()) * 4);
  if (scaled) {
    if (!decoder.Skip(top)) return Failed(decoder);
  } else {
    for (int y = 0; y < top; ++y) {
      if (!decoder.ReadRow(row.data())) return Failed(decoder);
    }
  }
  for (int y = top; y < bottom; ++y) {
    if (!decoder.ReadRow(row.data())) return Failed(decoder);
    taker.Take(row.data() + std::size_t(left - first) * 4);
  }
  if (decoder.cutShort()) return CutShort();
  return {QImage(), regionInImage, iccProfile, {}};
}

JpegDecodeResult DecodeJpegRegion(const QByteArray& bytes, const QRect& region, QSize size, JpegScales scales) {
  ImageTaker taker;
  JpegDecodeResult decoded = DecodeJpegRegionRows(bytes, region, size, scales, taker);
  if (decoded.error.empty()) decoded.image = taker.image();
  return decoded;
}

std::string JpegScanDataProblem(const QByteArray& bytes) {
  Decompressor decoder(bytes);
  if (!decoder.ReadHeader() || !decoder.StartSmallest()) return Failed(decoder).error;
  std::vector<unsigned char> row(static_cast<std::size_t>(decoder.outputWidth()) * decoder.outputComponents());
  for (int y = 0; y < decoder.outputHeight(); ++y) {
    if (!decoder.ReadRow(row.data())) return Failed(decoder).error;
  }
  if (decoder.cutShort()) return CutShort().error;
  return {};
}

bool JpegColoursSupported(const QByteArray& bytes) {
  Decompressor decoder(bytes);
  return decoder.ReadHeader() && decoder.ColoursSupported();
}

}  // namespace hiyomi
