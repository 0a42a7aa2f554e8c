#include "heif_decode.h"

#include <QByteArray>
#include <QRgb>
#include <QSize>

#include <libheif/heif.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "heif_boxes.h"
#include "hevc_decode.h"
#include "hevc_grid_rows.h"
#include "layout/message_text.h"
#include "picture_colour.h"
#include "ycbcr_rows.h"

namespace hiyomi {
namespace {

struct ContextFree {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
  void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
  void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsFree {
  void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};
struct NclxFree {
  void operator()(heif_color_profile_nclx* nclx) const { heif_nclx_color_profile_free(nclx); }
};

using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;
using Image = std::unique_ptr<heif_image, ImageRelease>;
using Options = std::unique_ptr<heif_decoding_options, OptionsFree>;
using Nclx = std::unique_ptr<heif_color_profile_nclx, NclxFree>;

std::string Reason(const heif_error& error) {
  return FillMessage(MessageText("Message", "cannot read the HEIF picture: %1"),
                     {error.message != nullptr ? error.message : ""});
}

// Phones write some tens of items (the tiles of a grid, thumbnails, depth
// and gain maps, metadata); libheif takes time for each one listed.
constexpr std::int64_t kMostItems = 1000;

// A picture whose header tells no size is left to libheif's own limit,
// which bounds each side: set to the side of the square of the 64-MP
// pictures budget.
constexpr int kMostUntoldSide = 8192;

// The file's primary picture handle; the context must outlive it.
struct Primary {
  Context context;
  Handle handle;
  std::string error;
};

// The bytes must outlive the result: libheif reads them in place.
Primary OpenPrimary(const QByteArray& bytes) {
  Primary primary{Context(heif_context_alloc()), nullptr, {}};
  const HeifDeclared declared = ReadHeifDeclared(bytes);
  const std::int64_t items = declared.items;
  if (items > kMostItems) {
    primary.error = FillMessage(MessageText("Message", "the HEIF file lists too many items (%1, at most %2)"),
                                {std::to_string(items), std::to_string(kMostItems)});
    return primary;
  }
  if (declared.locationsUnreadable) {
    primary.error = MessageText("Message", "the HEIF file's item locations cannot be read");
    return primary;
  }
  if (declared.untold) heif_context_set_maximum_image_size_limit(primary.context.get(), kMostUntoldSide);
  heif_error error = heif_context_read_from_memory_without_copy(primary.context.get(), bytes.constData(),
                                                                static_cast<size_t>(bytes.size()), nullptr);
  if (error.code != heif_error_Ok) {
    primary.error = Reason(error);
    return primary;
  }
  heif_image_handle* handle = nullptr;
  error = heif_context_get_primary_image_handle(primary.context.get(), &handle);
  if (error.code != heif_error_Ok) {
    primary.error = Reason(error);
    return primary;
  }
  primary.handle.reset(handle);
  return primary;
}

// The colour space given by numbers: primaries other than sRGB's with
// sRGB's tone curve, as phones write Display P3. Other tone curves (HDR
// and video ones) are left as libheif turns them into 8 bits.
QByteArray NclxProfile(const heif_image_handle* handle) {
  heif_color_profile_nclx* given = nullptr;
  const heif_error error = heif_image_handle_get_nclx_color_profile(handle, &given);
  // libheif hands over the numbers it read even when it refuses them as
  // unknown ones.
  const Nclx nclx(given);
  if (error.code != heif_error_Ok || !nclx) return {};
  const bool srgbCurve = nclx->transfer_characteristics == heif_transfer_characteristic_IEC_61966_2_1 ||
                         nclx->transfer_characteristics == heif_transfer_characteristic_unspecified;
  const bool srgbPrimaries = nclx->color_primaries == heif_color_primaries_ITU_R_BT_709_5 ||
                             nclx->color_primaries == heif_color_primaries_unspecified;
  if (!srgbCurve || srgbPrimaries) return {};
  return MakeRgbProfile({nclx->color_primary_red_x, nclx->color_primary_red_y, nclx->color_primary_green_x,
                         nclx->color_primary_green_y, nclx->color_primary_blue_x, nclx->color_primary_blue_y,
                         nclx->color_primary_white_x, nclx->color_primary_white_y});
}

// The colour profile the file carries (an ICC profile), or the one its
// numbers describe.
QByteArray ColourProfile(const heif_image_handle* handle) {
  const size_t size = heif_image_handle_get_raw_color_profile_size(handle);
  if (size == 0) return NclxProfile(handle);
  QByteArray profile(static_cast<qsizetype>(size), '\0');
  if (heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok) return {};
  return profile;
}

// The rows of libheif's decoded image, RGB or RGBA of eight bits a channel,
// in QImage's 32-bit layout.
class HeifRows final : public PictureRows {
 public:
  HeifRows(Image image, const uint8_t* pixels, int stride, QSize size, bool alpha, QByteArray iccProfile)
      : image_(std::move(image)), pixels_(pixels), stride_(stride) {
    Describe(size, alpha, std::move(iccProfile));
  }

  bool ReadRow(std::uint8_t* into) override {
    const uint8_t* from = pixels_ + std::size_t(nextRow_++) * std::size_t(stride_);
    const int width = size().width();
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = alpha() ? qPremultiply(qRgba(from[0], from[1], from[2], from[3])) : qRgb(from[0], from[1], from[2]);
      std::memcpy(into + std::size_t(x) * 4, &pixel, 4);
      from += alpha() ? 4 : 3;
    }
    return true;
  }

 private:
  Image image_;
  const uint8_t* pixels_;
  int stride_;
  int nextRow_ = 0;
};

// The turn that makes a picture turned so many quarters anticlockwise
// upright.
QImageIOHandler::Transformations Turn(int quarterTurnsAnticlockwise) {
  switch (quarterTurnsAnticlockwise) {
    case 1:
      return QImageIOHandler::TransformationRotate270;
    case 2:
      return QImageIOHandler::TransformationRotate180;
    case 3:
      return QImageIOHandler::TransformationRotate90;
    default:
      return QImageIOHandler::TransformationNone;
  }
}

// Whether the picture is one whose decoded YCbCr this file can turn into
// RGB itself: eight bits a sample, without alpha.
bool EightBitsWithoutAlpha(const heif_image_handle* handle) {
  return heif_image_handle_get_luma_bits_per_pixel(handle) == 8 &&
         heif_image_handle_get_chroma_bits_per_pixel(handle) == 8 &&
         heif_image_handle_has_alpha_channel(handle) == 0;
}

// The colour numbers of the picture's `colr` box, when it has them.
std::optional<YcbcrNumbers> FileNumbers(const heif_image_handle* handle) {
  heif_color_profile_nclx* given = nullptr;
  const heif_error error = heif_image_handle_get_nclx_color_profile(handle, &given);
  const Nclx nclx(given);
  if (error.code != heif_error_Ok || !nclx) return std::nullopt;
  return YcbcrNumbers{static_cast<int>(nclx->matrix_coefficients), nclx->full_range_flag != 0};
}

// The picture decoded by libheif into RGB, RGBA with alpha.
OpenedRows RgbRows(const heif_image_handle* handle, QByteArray iccProfile) {
  const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
  const Options options(heif_decoding_options_alloc());
  options->convert_hdr_to_8bit = 1;
  heif_image* decoded = nullptr;
  const heif_error error = heif_decode_image(handle, &decoded, heif_colorspace_RGB,
                                             alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                                             options.get());
  if (error.code != heif_error_Ok) return {nullptr, Reason(error)};
  Image image(decoded);

  int stride = 0;
  const uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
  if (pixels == nullptr || width <= 0 || height <= 0 || stride < width * (alpha ? 4 : 3)) {
    return {nullptr, MessageText("Message", "cannot read the HEIF picture")};
  }
  return {std::make_unique<HeifRows>(std::move(image), pixels, stride, QSize(width, height), alpha,
                                     std::move(iccProfile)),
          {}};
}

}  // namespace

bool IsHeif(const QByteArray& bytes) {
  if (bytes.size() < 12) return false;
  const heif_filetype_result type =
      heif_check_filetype(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()));
  return type == heif_filetype_yes_supported || type == heif_filetype_yes_unsupported;
}

std::optional<QSize> HeifSize(const QByteArray& bytes) {
  const Primary primary = OpenPrimary(bytes);
  if (!primary.handle) return std::nullopt;
  return QSize(heif_image_handle_get_width(primary.handle.get()), heif_image_handle_get_height(primary.handle.get()));
}

HeifPictureRows DecodeHeifRows(const QByteArray& bytes) {
  const Primary primary = OpenPrimary(bytes);
  if (!primary.handle) return {nullptr, primary.error};
  const heif_image_handle* handle = primary.handle.get();
  QByteArray iccProfile = ColourProfile(handle);
  // A picture coded in HEVC, as one picture or as a grid of tiles, of eight
  // bits a sample and without alpha, is decoded by libde265 directly: on all
  // cores, without libheif's copies of the data and of the picture, and kept
  // in YCbCr, which is half the memory of RGB or less (a grid only a row of
  // tiles at a time), to be turned into RGB a row at a time.
  if (EightBitsWithoutAlpha(handle)) {
    const QSize upright(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
    const auto coded = [&](int quarterTurns) { return quarterTurns % 2 == 0 ? upright : upright.transposed(); };
    OpenedRows rows;
    int quarterTurns = 0;
    const PlainHevcPrimary primaryCoding = PrimaryPlainHevc(bytes);
    if (const auto* plain = std::get_if<PlainHevcPicture>(&primaryCoding)) {
      quarterTurns = plain->quarterTurns;
      rows = DecodeHevcRows(*plain, coded(quarterTurns), FileNumbers(handle), iccProfile);
    } else if (const auto* grid = std::get_if<PlainHevcGrid>(&primaryCoding)) {
      quarterTurns = grid->quarterTurns;
      rows = DecodeHevcGridRows(*grid, coded(quarterTurns), FileNumbers(handle), iccProfile);
    }
    if (rows.rows || !rows.error.empty()) return {std::move(rows.rows), std::move(rows.error), Turn(quarterTurns)};
  }
  OpenedRows rows = RgbRows(handle, std::move(iccProfile));
  return {std::move(rows.rows), std::move(rows.error)};
}

}  // namespace hiyomi
