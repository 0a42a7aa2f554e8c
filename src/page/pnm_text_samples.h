#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture_bytes.h"

namespace hiyomi {

// The samples of a PBM, PGM or PPM file written as text, read from a place
// in its bytes onwards a piece at a time: decimal numbers between blanks,
// with '#' comments to the line's end skipped as in the header.
class PnmTextSamples {
 public:
  PnmTextSamples(const PictureBytes& bytes, std::int64_t from);

  // The next number, at most 65536 however many digits it has; none at
  // the file's end or at a character that is neither, and error() then
  // says which.
  std::optional<int> Number() {
    // Most numbers lie after plain blanks within the piece read, and are
    // taken there at once.
    std::size_t at = at_;
    while (at < length_ && IsBlank(static_cast<unsigned char>(piece_[at]))) ++at;
    if (at < length_ && IsDigit(static_cast<unsigned char>(piece_[at]))) {
      int value = 0;
      for (; at < length_ && IsDigit(static_cast<unsigned char>(piece_[at])); ++at) {
        if (value < kLargest) value = value * 10 + (piece_[at] - '0');
      }
      if (at < length_) {
        at_ = at;
        return std::min(value, kLargest);
      }
    }
    return NumberAcrossPieces();
  }
  // The next sample of a bitmap: one digit '0' or '1', blanks between them
  // optional.
  std::optional<int> Bit();

  const std::string& error() const { return error_; }

 private:
  static constexpr int kLargest = 65536;

  static bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
  static bool IsDigit(int c) { return c >= '0' && c <= '9'; }

  // The next character without taking it; -1 at the file's end or when it
  // cannot be read.
  int Peek();
  void SkipBlanksAndComments();
  // The next number wherever it lies: after comments, or running on into
  // the next piece.
  std::optional<int> NumberAcrossPieces();
  std::optional<int> Fail(std::string error);

  const PictureBytes& bytes_;
  std::int64_t next_;  // where the next piece is read from
  std::vector<char> piece_;
  std::size_t at_ = 0;
  std::size_t length_ = 0;
  std::string error_;
};

}  // namespace hiyomi
