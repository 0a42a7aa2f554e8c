#include "webp_decode.h"

#include <QRectF>
#include <QtGlobal>

#include <webp/decode.h>
#include <webp/demux.h>

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "huge_pages.h"
#include "picture_resample.h"
#include "layout/message_text.h"

namespace hiyomi {
namespace {

// Four bytes a pixel in the order of QImage's RGB32 (the fourth 0xFF for a
// picture without alpha) and premultiplied ARGB32.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr WEBP_CSP_MODE kOpaque = MODE_BGRA;
constexpr WEBP_CSP_MODE kPremultiplied = MODE_bgrA;
#else
constexpr WEBP_CSP_MODE kOpaque = MODE_ARGB;
constexpr WEBP_CSP_MODE kPremultiplied = MODE_Argb;
#endif

// The RIFF container's header: "RIFF", the size of what follows it, "WEBP".
constexpr qsizetype kRiffHeader = 12;

std::uint32_t LittleEndian32(const QByteArray& bytes, qsizetype at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

bool IsRiffWebp(const QByteArray& bytes) {
  return bytes.size() >= kRiffHeader && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
}

// Whether the bytes hold all that the RIFF header says the file holds. The
// decoder reads no further than the last row asked for, so a file cut
// short below it would otherwise pass.
bool RiffComplete(const QByteArray& bytes) { return std::int64_t{LittleEndian32(bytes, 4)} + 8 <= bytes.size(); }

const std::uint8_t* Data(const QByteArray& bytes) { return reinterpret_cast<const std::uint8_t*>(bytes.constData()); }

std::optional<WebPBitstreamFeatures> Features(const QByteArray& bytes) {
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(Data(bytes), std::size_t(bytes.size()), &features) != VP8_STATUS_OK) return std::nullopt;
  return features;
}

QByteArray IccProfile(const QByteArray& bytes) {
  const WebPData data{Data(bytes), std::size_t(bytes.size())};
  const std::unique_ptr<WebPDemuxer, void (*)(WebPDemuxer*)> demux(WebPDemux(&data), WebPDemuxDelete);
  if (!demux || !(WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS) & ICCP_FLAG)) return {};
  WebPChunkIterator chunk;
  if (!WebPDemuxGetChunk(demux.get(), "ICCP", 1, &chunk)) return {};
  QByteArray profile(reinterpret_cast<const char*>(chunk.chunk.bytes), qsizetype(chunk.chunk.size));
  WebPDemuxReleaseChunkIterator(&chunk);
  return profile;
}

WebpDecodeResult Refused(std::string error) { return {QImage(), QByteArray(), std::move(error)}; }

WebpDecodeResult CutShort() { return Refused(MessageText("Message", "the file is cut short")); }

WebpDecodeResult NoMemory() { return Refused(MessageText("Message", "not enough memory to read the picture")); }

WebpDecodeResult DecoderRefused(VP8StatusCode status) {
  if (status == VP8_STATUS_NOT_ENOUGH_DATA || status == VP8_STATUS_SUSPENDED) return CutShort();
  if (status == VP8_STATUS_OUT_OF_MEMORY) return NoMemory();
  const char* reason = status == VP8_STATUS_UNSUPPORTED_FEATURE ? "unsupported WebP feature"
                       : status == VP8_STATUS_INVALID_PARAM     ? "invalid WebP region"
                                                                : "damaged WebP data";
  return Refused(FillMessage(MessageText("Message", "cannot read the picture: %1"), {reason}));
}

// The file's features when it can be decoded here, else why not.
struct Opened {
  std::optional<WebPBitstreamFeatures> features;
  WebpDecodeResult refusal;
};

Opened Open(const QByteArray& bytes) {
  if (!IsRiffWebp(bytes) || !RiffComplete(bytes)) return {std::nullopt, CutShort()};
  std::optional<WebPBitstreamFeatures> features = Features(bytes);
  if (!features) return {std::nullopt, DecoderRefused(VP8_STATUS_BITSTREAM_ERROR)};
  return {features, {}};
}

// libwebp crops from an even column and row, so that the halved colour
// planes of a lossy picture stay aligned; a region that starts on an odd
// one is decoded from the pixel before.
QRect EvenCrop(const QRect& region) { return region.adjusted(-(region.left() & 1), -(region.top() & 1), 0, 0); }

WebPDecoderConfig ConfigFor(const WebPBitstreamFeatures& features, const QRect& crop) {
  WebPDecoderConfig config;
  WebPInitDecoderConfig(&config);
  config.input = features;
  config.options.use_cropping = 1;
  config.options.crop_left = crop.left();
  config.options.crop_top = crop.top();
  config.options.crop_width = crop.width();
  config.options.crop_height = crop.height();
  config.options.use_threads = 1;
  config.output.colorspace = features.has_alpha ? kPremultiplied : kOpaque;
  return config;
}

QImage::Format ImageFormat(const WebPBitstreamFeatures& features) {
  return features.has_alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

// Decodes the config's crop into image, which has the size it comes out at.
VP8StatusCode DecodeInto(const QByteArray& bytes, WebPDecoderConfig& config, QImage& image) {
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = image.bits();
  config.output.u.RGBA.stride = int(image.bytesPerLine());
  config.output.u.RGBA.size = std::size_t(image.sizeInBytes());
  return WebPDecode(Data(bytes), std::size_t(bytes.size()), &config);
}

// Memory for decoded rows of its own, whose pages can be given back to the
// system once the rows in them have been read; it reads as zeros after. It
// asks for huge pages, so that writing the rows costs a page fault every
// 2 MB, and gives back whole huge pages.
class ReleasedRows {
 public:
  explicit ReleasedRows(std::size_t bytes) : size_(bytes) {
    void* data = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    data_ = data == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(data);
    if (data_ != nullptr) PreferHugePages(data_, size_);
  }
  ~ReleasedRows() {
    if (data_ != nullptr) munmap(data_, size_);
  }
  ReleasedRows(const ReleasedRows&) = delete;
  ReleasedRows& operator=(const ReleasedRows&) = delete;

  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

  // Gives back the whole huge pages below `end` bytes.
  void ReleaseBelow(std::size_t end) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data_);
    const std::uintptr_t upTo = (start + end) & ~(kHugePage - 1);
    if (upTo <= start + released_) return;
    madvise(data_ + released_, upTo - start - released_, MADV_DONTNEED);
    released_ = upTo - start;
  }

 private:
  std::size_t size_;
  std::uint8_t* data_ = nullptr;
  std::size_t released_ = 0;
};

// The incremental decoder of the config's crop into rows, fed the file's
// bytes a piece at a time so that it gives rows as it goes.
class IncrementalDecoder {
 public:
  IncrementalDecoder(WebPDecoderConfig& config, ReleasedRows& rows, int width) : config_(config) {
    config_.output.is_external_memory = 1;
    config_.output.u.RGBA.rgba = rows.data();
    config_.output.u.RGBA.stride = width * 4;
    config_.output.u.RGBA.size = rows.size();
    decoder_ = WebPIDecode(nullptr, 0, &config_);
  }
  ~IncrementalDecoder() {
    if (decoder_ != nullptr) WebPIDelete(decoder_);
  }
  IncrementalDecoder(const IncrementalDecoder&) = delete;
  IncrementalDecoder& operator=(const IncrementalDecoder&) = delete;

  bool started() const { return decoder_ != nullptr; }

  // Decodes the first `available` bytes; the rows complete so far.
  VP8StatusCode Update(const QByteArray& bytes, std::size_t available, int& rowsDone) {
    const VP8StatusCode status = WebPIUpdate(decoder_, Data(bytes), available);
    int width = 0, height = 0, stride = 0;
    rowsDone = 0;
    WebPIDecGetRGB(decoder_, &rowsDone, &width, &height, &stride);
    return status;
  }

 private:
  WebPDecoderConfig& config_;
  WebPIDecoder* decoder_ = nullptr;
};

// The bytes fed to the incremental decoder at a time: about a sixty-fourth
// of the file, so that the rows decoded but not yet read stay a small part
// of the picture, while the decoder, which on running out of bytes takes up
// its work again from the start of the last few rows, seldom has to.
std::size_t PieceSize(const QByteArray& bytes) { return std::max<std::size_t>(4096, std::size_t(bytes.size()) / 64); }

// The pixels around `region` that the filter reads to reduce it to size:
// a Lanczos-3 kernel widened by the reduction reaches three input pixels a
// output pixel from each output pixel's centre.
QRect FilterReach(const QRect& region, QSize size, QSize picture) {
  const auto reach = [](int from, int to) { return int(std::ceil(3.0 * std::max(1.0, double(from) / to))) + 1; };
  const int across = reach(region.width(), size.width());
  const int down = reach(region.height(), size.height());
  return region.adjusted(-across, -down, across, down) & QRect(QPoint(0, 0), picture);
}

}  // namespace

bool IsStillWebp(const QByteArray& bytes) {
  if (!IsRiffWebp(bytes)) return false;
  const std::optional<WebPBitstreamFeatures> features = Features(bytes);
  return !features || !features->has_animation;
}

bool IsLosslessWebp(const QByteArray& bytes) {
  if (!IsRiffWebp(bytes)) return false;
  const std::optional<WebPBitstreamFeatures> features = Features(bytes);
  return features && features->format == 2;
}

WebpDecodeResult DecodeWebpRegion(const QByteArray& bytes, const QRect& region, QSize size) {
  const Opened opened = Open(bytes);
  if (!opened.features) return opened.refusal;
  const QRect crop = EvenCrop(region);
  // The crop is scaled as the region is, and the region cut from it after,
  // at the nearest whole scaled pixel.
  const QPoint offset(qRound(double(region.left() - crop.left()) * size.width() / region.width()),
                      qRound(double(region.top() - crop.top()) * size.height() / region.height()));
  const QSize scaled = size + QSize(offset.x(), offset.y());
  WebPDecoderConfig config = ConfigFor(*opened.features, crop);
  if (scaled != crop.size()) {
    config.options.use_scaling = 1;
    config.options.scaled_width = scaled.width();
    config.options.scaled_height = scaled.height();
  }
  QImage image(scaled, ImageFormat(*opened.features));
  if (image.isNull()) return NoMemory();
  if (const VP8StatusCode status = DecodeInto(bytes, config, image); status != VP8_STATUS_OK) {
    return DecoderRefused(status);
  }
  if (scaled != size) image = image.copy(QRect(offset, size));
  return {image, IccProfile(bytes), {}};
}

WebpDecodeResult ReduceWebpRegion(const QByteArray& bytes, const QRect& region, QSize size) {
  const Opened opened = Open(bytes);
  if (!opened.features) return opened.refusal;
  const QSize picture(opened.features->width, opened.features->height);
  const QRect crop = EvenCrop(FilterReach(region, size, picture));
  WebPDecoderConfig config = ConfigFor(*opened.features, crop);
  ReleasedRows rows(std::size_t(crop.width()) * 4 * std::size_t(crop.height()));
  if (rows.data() == nullptr) return NoMemory();
  IncrementalDecoder decoder(config, rows, crop.width());
  if (!decoder.started()) return NoMemory();

  RowResampler resampler(crop.size(), opened.features->has_alpha, QRectF(region.translated(-crop.topLeft())), size);
  const std::size_t rowBytes = std::size_t(crop.width()) * 4;
  const std::size_t piece = PieceSize(bytes);
  int rowsRead = 0;
  for (std::size_t available = 0; rowsRead < resampler.endRow();) {
    if (available == std::size_t(bytes.size())) return CutShort();
    available = std::min(std::size_t(bytes.size()), available + piece);
    int rowsDone = 0;
    const VP8StatusCode status = decoder.Update(bytes, available, rowsDone);
    if (status != VP8_STATUS_OK && status != VP8_STATUS_SUSPENDED) return DecoderRefused(status);
    for (; rowsRead < std::min(rowsDone, resampler.endRow()); ++rowsRead) {
      resampler.Add(rows.data() + std::size_t(rowsRead) * rowBytes);
    }
    rows.ReleaseBelow(std::size_t(rowsRead) * rowBytes);
  }
  QImage reduced = resampler.Take();
  if (reduced.isNull()) return NoMemory();
  return {reduced, IccProfile(bytes), {}};
}

}  // namespace hiyomi
