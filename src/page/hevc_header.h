#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "coded_size.h"

namespace hiyomi {

// The units of HEVC data in order, and whether they fill the bytes exactly.
struct HevcUnits {
  std::vector<std::span<const std::uint8_t>> units;
  bool whole = false;
};

// The parameter set units of an HEVC configuration (an `hvcC` box's
// content), in the order of its arrays.
HevcUnits HevcConfigUnits(std::span<const std::uint8_t> hvcC);

// The units of an item's HEVC data, each behind a length of lengthSize
// bytes.
HevcUnits HevcDataUnits(std::span<const std::uint8_t> data, int lengthSize);

// The sizes the sequence parameter sets of an HEVC configuration (an
// `hvcC` box's content) code their pictures at.
HeaderSizes HevcConfigSizes(std::span<const std::uint8_t> hvcC);

// The length in bytes of the length field before each unit of the HEVC
// data that goes with the configuration, 1 to 4.
int HevcLengthSize(std::span<const std::uint8_t> hvcC);

// The sizes the sequence parameter sets among an item's HEVC data units,
// each behind a length of lengthSize bytes, code their pictures at.
HeaderSizes HevcDataSizes(std::span<const std::uint8_t> data, int lengthSize);

// Whether every sequence parameter set among the data units lies where
// HevcDataSizes reads them, so that no picture size went unjudged.
bool HevcSizesAllJudged(const HevcUnits& data);

}  // namespace hiyomi
