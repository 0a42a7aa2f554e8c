#include "av1_header.h"

#include <cstddef>
#include <optional>

#include "bit_reader.h"

namespace hiyomi {
namespace {

constexpr int kSequenceHeader = 1;

// The fixed fields of an `av1C` box before its units.
constexpr std::size_t kConfigHeaderSize = 4;

// A picture's data begins with its sequence header; walking further would
// only pass over frames.
constexpr int kMostUnitsWalked = 64;

void SkipTimingInfo(BitReader& bits) {
  bits.Bits(64);  // num_units_in_display_tick, time_scale
  if (bits.Bits(1) != 0) bits.Uvlc();  // equal_picture_interval, num_ticks_per_picture_minus_1
}

// The operating points, each with its level and, when the header carries
// them, its decoder model and display delay.
void SkipOperatingPoints(BitReader& bits, bool decoderModel, int bufferDelayLength) {
  const bool displayDelay = bits.Bits(1) != 0;
  const int points = static_cast<int>(bits.Bits(5)) + 1;
  for (int i = 0; i < points && !bits.spent(); ++i) {
    bits.Bits(12);  // operating_point_idc
    if (bits.Bits(5) > 7) bits.Bits(1);  // seq_level_idx, seq_tier
    if (decoderModel && bits.Bits(1) != 0) bits.Bits(2 * bufferDelayLength + 1);
    if (displayDelay && bits.Bits(1) != 0) bits.Bits(4);
  }
}

// max_frame_width_minus_1 + 1 and max_frame_height_minus_1 + 1 of a
// sequence header's payload, or nothing when it cannot be read.
std::optional<CodedSize> SequenceHeaderSize(std::span<const std::uint8_t> payload) {
  BitReader bits(payload);
  bits.Bits(4);  // seq_profile, still_picture
  if (bits.Bits(1) != 0) {
    bits.Bits(5);  // reduced_still_picture_header: seq_level_idx only
  } else {
    bool decoderModel = false;
    int bufferDelayLength = 0;
    if (bits.Bits(1) != 0) {
      SkipTimingInfo(bits);
      decoderModel = bits.Bits(1) != 0;
      if (decoderModel) {
        bufferDelayLength = static_cast<int>(bits.Bits(5)) + 1;
        bits.Bits(32 + 5 + 5);  // num_units_in_decoding_tick, the two time lengths
      }
    }
    SkipOperatingPoints(bits, decoderModel, bufferDelayLength);
  }
  const int widthBits = static_cast<int>(bits.Bits(4)) + 1;
  const int heightBits = static_cast<int>(bits.Bits(4)) + 1;
  const std::uint64_t width = bits.Bits(widthBits) + 1;
  const std::uint64_t height = bits.Bits(heightBits) + 1;
  if (bits.spent()) return std::nullopt;
  return CodedSize{static_cast<std::int64_t>(width), static_cast<std::int64_t>(height)};
}

// A little-endian base-128 number of up to eight bytes; nothing when it
// runs past the end.
std::optional<std::uint64_t> Leb128(std::span<const std::uint8_t> bytes, std::size_t& at) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) {
    if (at >= bytes.size()) return std::nullopt;
    const std::uint8_t byte = bytes[at++];
    value |= std::uint64_t{byte & 0x7Fu} << (7 * i);
    if ((byte & 0x80) == 0) return value;
  }
  return value;
}

}  // namespace

HeaderSizes Av1UnitSizes(std::span<const std::uint8_t> units) {
  HeaderSizes sizes;
  std::size_t at = 0;
  for (int u = 0; u < kMostUnitsWalked && at < units.size(); ++u) {
    const std::uint8_t header = units[at++];
    const int type = (header >> 3) & 0x0F;
    if ((header & 0x04) != 0) ++at;  // the extension byte
    std::size_t length = at < units.size() ? units.size() - at : 0;
    if ((header & 0x02) != 0) {
      const std::optional<std::uint64_t> given = Leb128(units, at);
      if (!given || at > units.size() || *given > units.size() - at) break;
      length = static_cast<std::size_t>(*given);
    }
    if (at > units.size()) break;
    if (type == kSequenceHeader) sizes.Take(SequenceHeaderSize(units.subspan(at, length)));
    at += length;
  }
  return sizes;
}

HeaderSizes Av1ConfigSizes(std::span<const std::uint8_t> av1C) {
  if (av1C.size() <= kConfigHeaderSize) return {};
  return Av1UnitSizes(av1C.subspan(kConfigHeaderSize));
}

}  // namespace hiyomi
