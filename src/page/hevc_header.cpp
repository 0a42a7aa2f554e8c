/*
 * Walks HEVC data as a chain of units, each behind its length, and reads picture sizes from the
 * sequence parameter sets among them. The configuration functions step through the arrays of an
 * `hvcC` box, the data functions through an item's bytes, with the length size that HevcLengthSize
 * gives. A walk ends at the first length that runs past the bytes and keeps what it found before.
 * The units returned are views into the caller's bytes, which must outlive them.
 */
#include "hevc_header.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "bit_reader.h"

namespace hiyomi {
namespace {

constexpr int kSequenceParameterSet = 33;

// The configuration's fixed fields before its arrays of units.
constexpr std::size_t kConfigHeaderSize = 22;

// A picture's data begins with its parameter sets; walking further would
// only pass over slices.
constexpr int kMostUnitsWalked = 64;

// The type is the six bits below the top bit of the first byte: 0x42 gives 33. An empty unit gives
// -1, which matches no type.
int UnitType(std::span<const std::uint8_t> unit) { return unit.empty() ? -1 : (unit[0] >> 1) & 0x3F; }

// The unit's payload without its two-byte header and with the emulation
// prevention bytes (the 3 of each 0 0 3) taken out.
std::vector<std::uint8_t> Payload(std::span<const std::uint8_t> unit) {
  std::vector<std::uint8_t> payload;
  payload.reserve(unit.size());
  // Counts the zeros just before the current byte. It starts again after a 3 is dropped, so 0 0 3
  // 0 0 3 loses both.
  int zeros = 0;
  for (std::size_t i = 2; i < unit.size(); ++i) {
    if (zeros >= 2 && unit[i] == 3) {
      zeros = 0;
      continue;
    }
    zeros = unit[i] == 0 ? zeros + 1 : 0;
    payload.push_back(unit[i]);
  }
  return payload;
}

// Moves the reader past the profile part, whose length depends on its own flags. All the flags
// come before the data they announce, hence two loops.
void SkipProfileTierLevel(BitReader& bits, int subLayers) {
  bits.Bits(96);  // the general profile, tier and level
  bool profilePresent[8] = {};
  bool levelPresent[8] = {};
  for (int i = 0; i < subLayers; ++i) {
    profilePresent[i] = bits.Bits(1) != 0;
    levelPresent[i] = bits.Bits(1) != 0;
  }
  // The flags are padded to eight pairs once there are any: two sub-layers use 4 bits and leave 12
  // to pass over.
  if (subLayers > 0) bits.Bits(2 * (8 - subLayers));
  for (int i = 0; i < subLayers; ++i) {
    if (profilePresent[i]) bits.Bits(88);
    if (levelPresent[i]) bits.Bits(8);
  }
}

// pic_width_in_luma_samples and pic_height_in_luma_samples of a sequence
// parameter set, or nothing when the set cannot be read.
std::optional<CodedSize> SequenceParameterSetSize(std::span<const std::uint8_t> unit) {
  const std::vector<std::uint8_t> payload = Payload(unit);
  BitReader bits(payload);
  bits.Bits(4);  // sps_video_parameter_set_id
  // The field holds the number of sub-layers less one, which is how many have entries of their own
  // in the profile part.
  const int subLayers = static_cast<int>(bits.Bits(3));
  if (subLayers > 6) return std::nullopt;
  bits.Bits(1);  // sps_temporal_id_nesting_flag
  SkipProfileTierLevel(bits, subLayers);
  bits.ExpGolomb();  // sps_seq_parameter_set_id
  // Only chroma format 3 (4:4:4) is followed by this flag; a wrong step here would shift the width
  // and height.
  if (bits.ExpGolomb() == 3) bits.Bits(1);  // separate_colour_plane_flag
  const std::uint64_t width = bits.ExpGolomb();
  const std::uint64_t height = bits.ExpGolomb();
  if (bits.spent() || width == 0 || height == 0) return std::nullopt;
  return CodedSize{static_cast<std::int64_t>(width), static_cast<std::int64_t>(height)};
}

// A set that cannot be read is handed on too, as an empty size.
void TakeUnit(std::span<const std::uint8_t> unit, HeaderSizes& sizes) {
  if (UnitType(unit) == kSequenceParameterSet) sizes.Take(SequenceParameterSetSize(unit));
}

// Big-endian: bytes 1 and 2 give 258. The caller makes sure that the bytes are there.
std::size_t Number(std::span<const std::uint8_t> bytes, std::size_t at, int length) {
  std::size_t value = 0;
  for (int i = 0; i < length; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

}  // namespace

HevcUnits HevcConfigUnits(std::span<const std::uint8_t> hvcC) {
  HevcUnits found{{}, false};
  if (hvcC.size() <= kConfigHeaderSize) return found;
  std::size_t at = kConfigHeaderSize;
  const int arrays = hvcC[at++];
  for (int a = 0; a < arrays; ++a) {
    // An array starts with a type byte, passed over here, and a two-byte count. As `at` never
    // exceeds the size, the subtraction cannot wrap.
    if (hvcC.size() - at < 3) return found;
    const std::size_t units = Number(hvcC, at + 1, 2);
    at += 3;
    for (std::size_t u = 0; u < units; ++u) {
      if (hvcC.size() - at < 2) return found;
      const std::size_t length = Number(hvcC, at, 2);
      at += 2;
      if (hvcC.size() - at < length) return found;
      found.units.push_back(hvcC.subspan(at, length));
      at += length;
    }
  }
  // Reached only when every announced array and unit fitted.
  found.whole = true;
  return found;
}

HeaderSizes HevcConfigSizes(std::span<const std::uint8_t> hvcC) {
  HeaderSizes sizes;
  for (const std::span<const std::uint8_t> unit : HevcConfigUnits(hvcC).units) TakeUnit(unit, sizes);
  return sizes;
}

int HevcLengthSize(std::span<const std::uint8_t> hvcC) {
  // The low two bits hold the length less one, so 3 means 4 bytes; a configuration too short to
  // say counts as 4.
  return hvcC.size() < kConfigHeaderSize ? 4 : (hvcC[kConfigHeaderSize - 1] & 3) + 1;
}

HeaderSizes HevcDataSizes(std::span<const std::uint8_t> data, int lengthSize) {
  HeaderSizes sizes;
  std::size_t at = 0;
  for (int u = 0; u < kMostUnitsWalked && data.size() - at >= static_cast<std::size_t>(lengthSize); ++u) {
    const std::size_t length = Number(data, at, lengthSize);
    at += lengthSize;
    if (data.size() - at < length) break;
    TakeUnit(data.subspan(at, length), sizes);
    at += length;
  }
  return sizes;
}

HevcUnits HevcDataUnits(std::span<const std::uint8_t> data, int lengthSize) {
  HevcUnits found{{}, false};
  std::size_t at = 0;
  while (data.size() - at >= static_cast<std::size_t>(lengthSize)) {
    const std::size_t length = Number(data, at, lengthSize);
    at += lengthSize;
    if (data.size() - at < length) return found;
    found.units.push_back(data.subspan(at, length));
    at += length;
  }
  // One to three stray bytes after the last unit can end the loop too, but leave this false.
  found.whole = at == data.size();
  return found;
}

bool HevcSizesAllJudged(const HevcUnits& data) {
  // HevcDataSizes stops after this many units, so only a set from here on would have been missed.
  for (std::size_t u = kMostUnitsWalked; u < data.units.size(); ++u) {
    if (UnitType(data.units[u]) == kSequenceParameterSet) return false;
  }
  return true;
}

}  // namespace hiyomi
