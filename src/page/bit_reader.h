#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace hiyomi {

// Reads codec headers bit by bit, most significant bit first. Reading past
// the end gives zeros and marks the reader spent.
class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint64_t Bits(int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 1) | Bit();
    return value;
  }

  // An unsigned exp-Golomb code, as HEVC writes its ue(v) fields.
  std::uint64_t ExpGolomb() {
    int zeros = 0;
    while (Bit() == 0) {
      if (spent_ || ++zeros > 32) {
        spent_ = true;
        return 0;
      }
    }
    return (std::uint64_t{1} << zeros) - 1 + Bits(zeros);
  }

  // AV1's uvlc(): like an exp-Golomb code, with 32 or more leading zeros
  // standing for the largest 32-bit value.
  std::uint64_t Uvlc() {
    int zeros = 0;
    while (Bit() == 0) {
      if (spent_) return 0;
      ++zeros;
    }
    if (zeros >= 32) return 0xFFFFFFFF;
    return (std::uint64_t{1} << zeros) - 1 + Bits(zeros);
  }

  bool spent() const { return spent_; }

 private:
  std::uint64_t Bit() {
    if (at_ >= bytes_.size() * 8) {
      spent_ = true;
      return 0;
    }
    const std::uint64_t bit = (bytes_[at_ / 8] >> (7 - at_ % 8)) & 1;
    ++at_;
    return bit;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool spent_ = false;
};

}  // namespace hiyomi
