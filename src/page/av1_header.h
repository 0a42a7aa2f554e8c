#pragma once

#include <cstdint>
#include <span>

#include "coded_size.h"

namespace hiyomi {

// The sizes the sequence headers among a run of AV1 units (the
// configOBUs of an `av1C` box, after its four fixed bytes, or an item's
// data) give as their largest frame.
HeaderSizes Av1UnitSizes(std::span<const std::uint8_t> units);

// The same for an `av1C` box's content.
HeaderSizes Av1ConfigSizes(std::span<const std::uint8_t> av1C);

}  // namespace hiyomi
