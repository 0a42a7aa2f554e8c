#pragma once

#include <cstdint>
#include <span>

#include "coded_size.h"

namespace hiyomi {

// The sizes the sequence parameter sets of an HEVC configuration (an
// `hvcC` box's content) code their pictures at.
HeaderSizes HevcConfigSizes(std::span<const std::uint8_t> hvcC);

// The length in bytes of the length field before each unit of the HEVC
// data that goes with the configuration, 1 to 4.
int HevcLengthSize(std::span<const std::uint8_t> hvcC);

// The sizes the sequence parameter sets among an item's HEVC data units,
// each behind a length of lengthSize bytes, code their pictures at.
HeaderSizes HevcDataSizes(std::span<const std::uint8_t> data, int lengthSize);

}  // namespace hiyomi
