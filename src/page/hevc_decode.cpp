/*
 * Decodes one HEVC picture with libde265 and leaves its samples in the decoder's own YCbCr planes.
 * DecodeHevcRows picks the thread count and calls DecodeHevc, which pushes the units, takes the
 * first picture out and checks its format. The planes only point into the decoder's memory, so its
 * shared owner travels with them into YcbcrRows. A failure with an error text is final for
 * DecodeHeifRows, while an empty result without one makes it fall back to libheif.
 */
#include "hevc_decode.h"

#include <libde265/de265.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <thread>
#include <utility>

#include "hevc_header.h"
#include "layout/message_text.h"

namespace hiyomi {
namespace {

// More threads than this gain nothing on a photo's picture.
constexpr unsigned kMostThreads = 4;

// Pictures smaller than this are decoded on one thread.
constexpr std::int64_t kLeastThreadedPixels = 2'000'000;

std::string Reason(de265_error error) {
  return FillMessage(MessageText("Message", "cannot read the HEIF picture: %1"), {de265_get_error_text(error)});
}

std::shared_ptr<void> NewDecoder() {
  return std::shared_ptr<void>(de265_new_decoder(),
                               [](void* decoder) { de265_free_decoder(static_cast<de265_decoder_context*>(decoder)); });
}

// Pushes the units: the configuration's parameter sets, then the picture's
// own units. False when they do not divide into units, hold a picture size
// that was not judged before decoding, or are refused.
bool PushUnits(de265_decoder_context* decoder, const PlainHevcPicture& picture) {
  const HevcUnits config = HevcConfigUnits(picture.config);
  // The width of the length before each unit is stated in the configuration, so the data cannot be
  // divided without it.
  const HevcUnits data = HevcDataUnits(picture.data, HevcLengthSize(picture.config));
  if (!config.whole || !data.whole || !HevcSizesAllJudged(data)) return false;
  for (const HevcUnits* units : {&config, &data}) {
    for (const std::span<const std::uint8_t> unit : units->units) {
      if (de265_push_NAL(decoder, unit.data(), static_cast<int>(unit.size()), 0, nullptr) != DE265_OK) return false;
    }
  }
  // Tells the decoder that no more data follows, so that it finishes the last picture instead of
  // waiting for another unit.
  return de265_flush_data(decoder) == DE265_OK;
}

// Decodes until the first picture comes out.
const de265_image* FirstPicture(de265_decoder_context* decoder, de265_error& error) {
  // Starts at 1 so that the first pass runs. Null with DE265_OK means the data ended without a
  // picture.
  int more = 1;
  while (more != 0) {
    more = 0;
    error = de265_decode(decoder, &more);
    if (error != DE265_OK) return nullptr;
    if (const de265_image* image = de265_get_next_picture(decoder)) return image;
  }
  return nullptr;
}

}  // namespace

int DecodingThreads(QSize picture) {
  // Widened before multiplying, so large sides cannot overflow an int. 1600 x 1200 is 1,920,000
  // and gets one thread; 2000 x 1000 meets the bound and may get more.
  if (std::int64_t{picture.width()} * picture.height() < kLeastThreadedPixels) return 1;
  // hardware_concurrency may return 0 when the count is unknown, which becomes 1; 16 cores become
  // 4.
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
}

HevcDecodeResult DecodeHevc(const PlainHevcPicture& picture, const std::optional<YcbcrNumbers>& fileNumbers,
                            int threads) {
  std::shared_ptr<void> keeper = NewDecoder();
  auto* decoder = static_cast<de265_decoder_context*>(keeper.get());
  if (threads > 1 && de265_start_worker_threads(decoder, threads) != DE265_OK) return {};
  if (!PushUnits(decoder, picture)) return {};

  de265_error error = DE265_OK;
  const de265_image* image = FirstPicture(decoder, error);
  // Tested before the null image, since a decoding error also gives null but has a text to pass
  // on.
  if (error != DE265_OK) return {std::nullopt, Reason(error)};
  if (image == nullptr) return {};
  const de265_chroma chroma = de265_get_chroma_format(image);
  if (chroma == de265_chroma_mono) return {};
  for (int channel = 0; channel < 3; ++channel) {
    if (de265_get_bits_per_pixel(image, channel) != 8) return {};
  }
  // The file's own numbers win over those in the HEVC stream.
  const YcbcrNumbers numbers = fileNumbers.value_or(
      YcbcrNumbers{de265_get_image_matrix_coefficients(image), de265_get_image_full_range_flag(image) != 0});
  const std::optional<YcbcrConversion> conversion = YcbcrConversionFor(numbers);
  if (!conversion) return {};

  YcbcrPlanes planes;
  planes.y = de265_get_image_plane(image, 0, &planes.yStride);
  planes.cb = de265_get_image_plane(image, 1, &planes.cbStride);
  planes.cr = de265_get_image_plane(image, 2, &planes.crStride);
  // Halvings of the chroma planes: 4:2:0 gives 1 and 1, 4:2:2 gives 1 and 0, 4:4:4 gives 0 and 0.
  planes.shiftAcross = chroma == de265_chroma_444 ? 0 : 1;
  planes.shiftDown = chroma == de265_chroma_420 ? 1 : 0;
  if (planes.y == nullptr || planes.cb == nullptr || planes.cr == nullptr) return {};
  const QSize size(de265_get_image_width(image, 0), de265_get_image_height(image, 0));
  return {DecodedHevc{std::move(keeper), planes, size, *conversion}, {}};
}

OpenedRows DecodeHevcRows(const PlainHevcPicture& picture, QSize expected,
                          const std::optional<YcbcrNumbers>& fileNumbers, QByteArray iccProfile) {
  HevcDecodeResult result = DecodeHevc(picture, fileNumbers, DecodingThreads(expected));
  if (!result.decoded) return {nullptr, std::move(result.error)};
  DecodedHevc& decoded = *result.decoded;
  // Both sizes are as coded, before any turn.
  if (decoded.size != expected) return {};
  return {std::make_unique<YcbcrRows>(std::move(decoded.keeper), decoded.planes, decoded.size, decoded.conversion,
                                      std::move(iccProfile)),
          {}};
}

}  // namespace hiyomi
