#include "bmp_rows.h"

#include <QRgb>
#include <QSize>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bmp_header.h"
#include "layout/message_text.h"

namespace hiyomi {
namespace {

// One channel of a pixel of 16 or 32 bits: its bits moved down to the
// lowest, then up to fill eight bits, as Qt's reader scales them (without
// repeating the top bits in the bottom ones).
struct Channel {
  std::uint32_t mask = 0;
  int down = 0;
  int up = 0;

  int Of(std::uint32_t pixel) const { return static_cast<int>(((pixel & mask) >> down) << up); }
};

// The channel a mask picks; none when it spans more than eight bits, which
// Qt's reader does not scale to eight.
std::optional<Channel> ChannelOf(std::uint32_t mask) {
  if (mask == 0) return Channel{};
  const int down = std::countr_zero(mask);
  const int bits = std::bit_width(mask >> down);
  if (bits > 8) return std::nullopt;
  return Channel{mask, down, 8 - bits};
}

// The masks Qt's reader applies: fixed ones for pixels as they are (with
// the alpha mask of a version 4 or 5 header for 32 bits), else the bit
// fields the headers give.
std::array<std::uint32_t, 4> MasksOf(const BmpHeader& header) {
  if (header.compression == kBmpBitFields) return header.masks;
  if (header.bitCount == 16) return {0x7C00, 0x03E0, 0x001F, 0};
  const bool alpha = header.bitCount == 32 && header.headerSize >= kBmpV4HeaderSize;
  return {0xFF0000, 0x00FF00, 0x0000FF, alpha ? header.masks[3] : 0};
}

std::uint32_t ReadLittle(const unsigned char* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// How a row's bytes give its pixels.
class PixelLayout {
 public:
  virtual ~PixelLayout() = default;
  virtual void Convert(const unsigned char* from, QRgb* into, int width) const = 0;
};

// Pixels of 2 or 4 bytes whose channels the masks pick.
class MaskedLayout final : public PixelLayout {
 public:
  MaskedLayout(int bytes, std::array<Channel, 4> channels)
      : bytes_(bytes), channels_(channels), alpha_(channels[3].mask != 0) {}

  void Convert(const unsigned char* from, QRgb* into, int width) const override {
    for (int x = 0; x < width; ++x, from += bytes_) {
      const std::uint32_t pixel = ReadLittle(from, bytes_);
      into[x] = qRgba(channels_[0].Of(pixel), channels_[1].Of(pixel), channels_[2].Of(pixel),
                      alpha_ ? channels_[3].Of(pixel) : 0xFF);
    }
  }

 private:
  int bytes_;
  std::array<Channel, 4> channels_;
  bool alpha_;
};

// Channels that are whole bytes of the pixel, as most files store them:
// each taken as it is.
class ByteChannelLayout final : public PixelLayout {
 public:
  // `at` gives each channel's byte in the pixel; no alpha without one.
  ByteChannelLayout(int bytes, std::array<int, 3> at, std::optional<int> alphaAt)
      : bytes_(bytes), at_(at), alphaAt_(alphaAt) {}

  void Convert(const unsigned char* from, QRgb* into, int width) const override {
    for (int x = 0; x < width; ++x, from += bytes_) {
      into[x] = qRgba(from[at_[0]], from[at_[1]], from[at_[2]], alphaAt_ ? from[*alphaAt_] : 0xFF);
    }
  }

 private:
  int bytes_;
  std::array<int, 3> at_;
  std::optional<int> alphaAt_;
};

// Indices of 1, 4 or 8 bits into a table of 256 colours, the highest bits
// first.
class PaletteLayout final : public PixelLayout {
 public:
  PaletteLayout(int bits, std::vector<QRgb> table) : bits_(bits), table_(std::move(table)) {}

  void Convert(const unsigned char* from, QRgb* into, int width) const override {
    const int perByte = 8 / bits_;
    const unsigned indexMask = (1u << bits_) - 1;
    for (int x = 0; x < width; ++x) {
      const int shift = 8 - bits_ * (x % perByte + 1);
      into[x] = table_[(from[x / perByte] >> shift) & indexMask];
    }
  }

 private:
  int bits_;
  std::vector<QRgb> table_;
};

// The colour table as Qt draws it: blue, green and red of each entry, its
// fourth byte unused; the indices beyond the table black, but for a
// picture of one bit a pixel, whose second colour is then white.
std::optional<std::vector<QRgb>> ReadTable(const PictureBytes& bytes, const BmpHeader& header) {
  const auto colors = static_cast<std::size_t>(BmpTableColors(header));
  std::vector<unsigned char> entries(colors * 4);
  const InputFileRead read = bytes.ReadAt(static_cast<std::int64_t>(BmpTableStart(header)),
                                          reinterpret_cast<char*>(entries.data()), std::int64_t(entries.size()));
  if (!read.error.empty() || read.count < std::int64_t(entries.size())) return std::nullopt;
  std::vector<QRgb> table(256, qRgb(0, 0, 0));
  if (header.bitCount == 1) table[1] = qRgb(255, 255, 255);
  for (std::size_t i = 0; i < colors; ++i) table[i] = qRgb(entries[i * 4 + 2], entries[i * 4 + 1], entries[i * 4]);
  return table;
}

// Rows are read from the file a block at a time, the rows wanted next
// among them in the order they are wanted, which for a picture stored
// from its bottom is toward the file's start.
constexpr std::int64_t kBlockBytes = std::int64_t{1} << 20;

class BmpRows final : public PictureRows {
 public:
  BmpRows(const PictureBytes& bytes, const BmpHeader& header, std::unique_ptr<PixelLayout> layout, bool alpha)
      : bytes_(bytes),
        layout_(std::move(layout)),
        start_(static_cast<std::int64_t>(BmpPixelStart(header))),
        stride_((header.width * header.bitCount + 31) / 32 * 4),
        rowBytes_((header.width * header.bitCount + 7) / 8),
        topDown_(header.topDown) {
    Describe(QSize(static_cast<int>(header.width), static_cast<int>(header.height)), alpha, QByteArray());
  }

  bool ReadRow(std::uint8_t* into) override {
    const int stored = topDown_ ? next_ : size().height() - 1 - next_;
    const unsigned char* row = StoredRow(stored);
    if (row == nullptr) return false;
    layout_->Convert(row, reinterpret_cast<QRgb*>(into), size().width());
    if (alpha()) PremultiplyRow(into, size().width());
    ++next_;
    return true;
  }

 private:
  // The stored row (counted from the file's first), read with the block
  // it lies in when it is not at hand; null when the file does not hold
  // it, which error() then says.
  const unsigned char* StoredRow(int stored) {
    if (stored < blockFirst_ || std::int64_t{stored - blockFirst_} * stride_ + rowBytes_ > blockBytes_) {
      const int rows = static_cast<int>(std::clamp<std::int64_t>(kBlockBytes / stride_, 1, size().height()));
      blockFirst_ = topDown_ ? stored : std::max(0, stored - rows + 1);
      const std::int64_t wanted = std::min<std::int64_t>(rows, size().height() - blockFirst_) * stride_;
      block_.resize(static_cast<std::size_t>(wanted));
      const InputFileRead read =
          bytes_.ReadAt(start_ + blockFirst_ * stride_, reinterpret_cast<char*>(block_.data()), wanted);
      blockBytes_ = read.count;
      if (!read.error.empty()) {
        Fail(read.error);
        return nullptr;
      }
    }
    if (std::int64_t{stored - blockFirst_} * stride_ + rowBytes_ > blockBytes_) {
      Fail(MessageText("Message", "the file is cut short"));
      return nullptr;
    }
    return block_.data() + std::int64_t{stored - blockFirst_} * stride_;
  }

  PictureBytes bytes_;
  std::unique_ptr<PixelLayout> layout_;
  std::int64_t start_;
  std::int64_t stride_;    // bytes a stored row takes, padded to whole words
  std::int64_t rowBytes_;  // of them, the pixels'
  bool topDown_;
  int next_ = 0;  // the next row from the top
  std::vector<unsigned char> block_;
  int blockFirst_ = 0;           // the stored row the block begins with
  std::int64_t blockBytes_ = 0;  // bytes of it read
};

// Whether Qt's reader takes the headers, and reads the pixels uncompressed.
bool Uncompressed(const BmpHeader& header) {
  const bool knownHeader = header.headerSize == kBmpInfoHeaderSize || header.headerSize == kBmpV4HeaderSize ||
                           header.headerSize == kBmpV5HeaderSize;
  if (!knownHeader || header.planes != 1 || header.width < 1 || header.height < 1 || header.height > INT_MAX) {
    return false;
  }
  switch (header.bitCount) {
    case 1:
    case 4:
    case 8: return header.compression == kBmpRgb && header.colorsUsed <= 256;
    case 24: return header.compression == kBmpRgb;
    case 16:
    case 32: return header.compression == kBmpRgb || header.compression == kBmpBitFields;
    default: return false;
  }
}

// The byte a mask of one whole byte picks.
std::optional<int> WholeByte(std::uint32_t mask) {
  for (int at = 0; at < 4; ++at) {
    if (mask == 0xFFu << (8 * at)) return at;
  }
  return std::nullopt;
}

// The layout of a picture of 16 bits a pixel or more; none for masks Qt's
// reader does not scale to eight bits.
std::unique_ptr<PixelLayout> TrueColorLayoutOf(const BmpHeader& header) {
  const std::array<std::uint32_t, 4> masks = MasksOf(header);
  const int bytes = static_cast<int>(header.bitCount / 8);
  const std::optional<int> red = WholeByte(masks[0]), green = WholeByte(masks[1]), blue = WholeByte(masks[2]);
  const std::optional<int> alpha = WholeByte(masks[3]);
  if (bytes > 2 && red && green && blue && (alpha || masks[3] == 0)) {
    return std::make_unique<ByteChannelLayout>(bytes, std::array{*red, *green, *blue}, alpha);
  }
  std::array<Channel, 4> channels;
  for (std::size_t i = 0; i < masks.size(); ++i) {
    const std::optional<Channel> channel = ChannelOf(masks[i]);
    if (!channel) return nullptr;
    channels[i] = *channel;
  }
  return std::make_unique<MaskedLayout>(bytes, channels);
}

}  // namespace

OpenedRows OpenBmpRows(const PictureBytes& bytes) {
  // The headers and the colour table lie within the first bytes, which are
  // held for a file on disk as well.
  const QByteArray& head = bytes.memory();
  const std::optional<BmpHeader> header =
      ReadBmpHeader(reinterpret_cast<const unsigned char*>(head.constData()), static_cast<std::size_t>(head.size()));
  if (!header || !Uncompressed(*header)) return {};
  if (header->bitCount > 8) {
    std::unique_ptr<PixelLayout> layout = TrueColorLayoutOf(*header);
    if (!layout) return {};
    const bool alpha = MasksOf(*header)[3] != 0;
    return {std::make_unique<BmpRows>(bytes, *header, std::move(layout), alpha), {}};
  }
  std::optional<std::vector<QRgb>> table = ReadTable(bytes, *header);
  if (!table) return {nullptr, MessageText("Message", "the file is cut short")};
  return {std::make_unique<BmpRows>(bytes, *header, std::make_unique<PaletteLayout>(header->bitCount, std::move(*table)),
                                    false),
          {}};
}

}  // namespace hiyomi
