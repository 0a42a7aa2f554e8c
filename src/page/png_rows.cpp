#include "png_rows.h"

#include <QColorSpace>
#include <QPointF>
#include <QtGlobal>

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "layout/message_text.h"

namespace hiyomi {
namespace {

// What libpng's callbacks reach. It holds nothing with a destructor, since
// libpng leaves a failing call by longjmp.
struct PngState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  const PictureBytes* bytes = nullptr;
  std::int64_t at = 0;
  bool cutShort = false;
  char readError[256] = {};  // why the file could not be read
  char message[256] = {};
};

// Reads the next bytes for libpng; false when they do not all arrive, and
// the state says why. Returns before libpng is told, so that nothing here
// is skipped by its longjmp.
bool ReadNext(PngState& state, png_bytep into, std::size_t length) {
  const InputFileRead read = state.bytes->ReadAt(state.at, reinterpret_cast<char*>(into), std::int64_t(length));
  state.at += read.count;
  if (!read.error.empty()) {
    std::snprintf(state.readError, sizeof state.readError, "%s", read.error.c_str());
    return false;
  }
  state.cutShort = read.count < std::int64_t(length);
  return !state.cutShort;
}

void ReadBytes(png_structp png, png_bytep into, std::size_t length) {
  auto* state = static_cast<PngState*>(png_get_io_ptr(png));
  if (!ReadNext(*state, into, length)) png_error(png, "the file could not be read");
}

void KeepError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Each of the following calls into libpng under its own setjmp frame and
// holds nothing with a destructor; false when libpng failed.

bool ReadHeader(PngState& state) {
  if (setjmp(png_jmpbuf(state.png))) return false;
  png_read_info(state.png, state.info);
  return true;
}

// Asks for QImage's 32-bit layout at eight bits a channel, alpha straight.
bool AskForEightBitPixels(PngState& state, bool alpha) {
  if (setjmp(png_jmpbuf(state.png))) return false;
  png_structp png = state.png;
  const int colourType = png_get_color_type(png, state.info);
  png_set_scale_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, state.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  png_set_bgr(png);
  if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
  if (alpha) png_set_swap_alpha(png);
  else png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
  png_set_interlace_handling(png);
  png_read_update_info(png, state.info);
  return true;
}

bool ReadOneRow(PngState& state, png_bytep into) {
  if (setjmp(png_jmpbuf(state.png))) return false;
  png_read_row(state.png, into, nullptr);
  return true;
}

bool ReadEveryRow(PngState& state, png_bytepp rows) {
  if (setjmp(png_jmpbuf(state.png))) return false;
  png_read_image(state.png, rows);
  return true;
}

// The profile Qt's PNG reader would declare: the embedded one, none for
// sRGB, else the gamma (and chromaticities) the file states.
QByteArray DeclaredPngProfile(const PngState& state) {
  png_structp png = state.png;
  png_infop info = state.info;
  if (png_get_valid(png, info, PNG_INFO_iCCP)) {
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 length = 0;
    png_get_iCCP(png, info, &name, &compression, &profile, &length);
    return QByteArray(reinterpret_cast<const char*>(profile), qsizetype(length));
  }
  if (png_get_valid(png, info, PNG_INFO_sRGB)) return {};
  double gamma = 0.0;
  if (!png_get_valid(png, info, PNG_INFO_gAMA) || !png_get_gAMA(png, info, &gamma) || gamma <= 0.0) return {};
  const float exponent = static_cast<float>(1.0 / gamma);
  QColorSpace space;
  if (png_get_valid(png, info, PNG_INFO_cHRM)) {
    double whiteX, whiteY, redX, redY, greenX, greenY, blueX, blueY;
    png_get_cHRM(png, info, &whiteX, &whiteY, &redX, &redY, &greenX, &greenY, &blueX, &blueY);
    space = QColorSpace(QPointF(whiteX, whiteY), QPointF(redX, redY), QPointF(greenX, greenY), QPointF(blueX, blueY),
                        QColorSpace::TransferFunction::Gamma, exponent);
  }
  if (!space.isValid()) space = QColorSpace(QColorSpace::Primaries::SRgb, QColorSpace::TransferFunction::Gamma, exponent);
  if (!space.isValid() || space == QColorSpace(QColorSpace::SRgb)) return {};
  return space.iccProfile();
}

class PngRows final : public PictureRows {
 public:
  explicit PngRows(const PictureBytes& bytes) : bytes_(bytes) { state_.bytes = &bytes_; }
  ~PngRows() override { png_destroy_read_struct(&state_.png, &state_.info, nullptr); }
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  bool Open() {
    state_.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state_, KeepError, IgnoreWarning);
    if (state_.png != nullptr) state_.info = png_create_info_struct(state_.png);
    if (state_.info == nullptr) return Failed(MessageText("Message", "not enough memory to read the picture"));
    png_set_read_fn(state_.png, &state_, ReadBytes);
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_MAXIMUM_INFLATE_WINDOW)
    // As Qt's reader, to take the files it takes whose compressed data
    // reaches further back than their header allows.
    png_set_option(state_.png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
#endif
    if (!ReadHeader(state_)) return Failed(LibraryError());
    const bool alpha = (png_get_color_type(state_.png, state_.info) & PNG_COLOR_MASK_ALPHA) ||
                       png_get_valid(state_.png, state_.info, PNG_INFO_tRNS);
    interlaced_ = png_get_interlace_type(state_.png, state_.info) != PNG_INTERLACE_NONE;
    const QSize size(static_cast<int>(png_get_image_width(state_.png, state_.info)),
                     static_cast<int>(png_get_image_height(state_.png, state_.info)));
    Describe(size, alpha, DeclaredPngProfile(state_));
    if (!AskForEightBitPixels(state_, alpha)) return Failed(LibraryError());
    if (png_get_rowbytes(state_.png, state_.info) != std::size_t(size.width()) * 4) {
      return Failed(FillMessage(MessageText("Message", "cannot read the picture: %1"), {"unexpected row layout"}));
    }
    return true;
  }

  bool ReadRow(std::uint8_t* into) override {
    if (interlaced_) return CopyHeldRow(into);
    if (!ReadOneRow(state_, into)) return Failed(LibraryError());
    if (alpha()) PremultiplyRow(into, size().width());
    return true;
  }

  QImage ReadPart(const QRect& region) override {
    if (!interlaced_) return PictureRows::ReadPart(region);
    if (held_.isNull() && !Hold()) return QImage();
    return region == held_.rect() ? std::move(held_) : held_.copy(region);
  }

 private:
  bool Failed(std::string error) {
    Fail(std::move(error));
    return false;
  }

  std::string LibraryError() const {
    if (state_.cutShort) return MessageText("Message", "the file is cut short");
    if (state_.readError[0] != '\0') return state_.readError;
    return FillMessage(MessageText("Message", "cannot read the picture: %1"), {state_.message});
  }

  // An interlaced picture comes in passes over the whole of it, so it is
  // read whole before its first row is given.
  bool Hold() {
    QImage image(size(), alpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) return Failed(MessageText("Message", "not enough memory to read the picture"));
    std::vector<png_bytep> rows(std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) rows[std::size_t(y)] = image.scanLine(y);
    if (!ReadEveryRow(state_, rows.data())) return Failed(LibraryError());
    if (alpha()) {
      for (int y = 0; y < image.height(); ++y) PremultiplyRow(image.scanLine(y), image.width());
      image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    }
    held_ = std::move(image);
    return true;
  }

  bool CopyHeldRow(std::uint8_t* into) {
    if (held_.isNull() && !Hold()) return false;
    std::memcpy(into, held_.constScanLine(nextRow_++), std::size_t(size().width()) * 4);
    return true;
  }

  PictureBytes bytes_;
  PngState state_;
  bool interlaced_ = false;
  QImage held_;
  int nextRow_ = 0;
};

}  // namespace

OpenedRows OpenPngRows(const PictureBytes& bytes) {
  auto rows = std::make_unique<PngRows>(bytes);
  if (!rows->Open()) return {nullptr, rows->error()};
  return {std::move(rows), {}};
}

}  // namespace hiyomi
