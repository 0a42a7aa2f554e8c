#include "heif_decode.h"

#include <libheif/heif.h>

#include <cstring>
#include <memory>

#include "layout/message_text.h"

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

using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;
using Image = std::unique_ptr<heif_image, ImageRelease>;
using Options = std::unique_ptr<heif_decoding_options, OptionsFree>;

std::string Reason(const heif_error& error) {
  return FillMessage(MessageText("Message", "cannot read the HEIF picture: %1"),
                     {error.message != nullptr ? error.message : ""});
}

// The file's primary picture handle; the context must outlive it.
struct Primary {
  Context context;
  Handle handle;
  std::string error;
};

// The bytes must outlive the result: libheif reads them in place.
Primary OpenPrimary(const QByteArray& bytes) {
  Primary primary{Context(heif_context_alloc()), nullptr, {}};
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

HeifPicture DecodeHeif(const QByteArray& bytes) {
  const Primary primary = OpenPrimary(bytes);
  if (!primary.handle) return {QImage(), primary.error};
  const bool alpha = heif_image_handle_has_alpha_channel(primary.handle.get()) != 0;

  const Options options(heif_decoding_options_alloc());
  options->convert_hdr_to_8bit = 1;
  heif_image* decoded = nullptr;
  const heif_error error =
      heif_decode_image(primary.handle.get(), &decoded, heif_colorspace_RGB,
                        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
  if (error.code != heif_error_Ok) return {QImage(), Reason(error)};
  const Image image(decoded);

  int stride = 0;
  const uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
  if (pixels == nullptr || width <= 0 || height <= 0) return {QImage(), MessageText("Message", "cannot read the HEIF picture")};

  // The plane belongs to libheif's image: the wrapper is copied as it is
  // converted, before the image is released.
  const QImage wrapper(pixels, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  QImage picture = wrapper.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (picture.isNull()) return {QImage(), MessageText("Message", "not enough memory for the picture")};
  return {picture, {}};
}

}  // namespace hiyomi
