/*
 * Turns text samples into integers through a buffer that Peek refills when at_ reaches length_.
 * The other methods look with Peek and step at_ themselves, so a number or comment may run from
 * one piece into the next. The first error is kept.
 */
#include "pnm_text_samples.h"

#include <algorithm>
#include <utility>

#include "layout/message_text.h"

namespace hiyomi {
namespace {

constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

}  // namespace

PnmTextSamples::PnmTextSamples(const PictureBytes& bytes, std::int64_t from)
    : bytes_(bytes), next_(from), piece_(kPieceBytes) {}

int PnmTextSamples::Peek() {
  if (at_ < length_) return static_cast<unsigned char>(piece_[at_]);
  if (!error_.empty()) return -1;
  const InputFileRead read = bytes_.ReadAt(next_, piece_.data(), static_cast<std::int64_t>(piece_.size()));
  // Bytes that arrive along with an error are still given out; the refill after them stops at the
  // check above.
  if (!read.error.empty()) error_ = read.error;
  next_ += read.count;
  at_ = 0;
  length_ = static_cast<std::size_t>(read.count);
  return length_ > 0 ? static_cast<unsigned char>(piece_[0]) : -1;
}

void PnmTextSamples::SkipBlanksAndComments() {
  for (int c = Peek(); c == '#' || IsBlank(c); c = Peek()) {
    if (c == '#') {
      while (c >= 0 && c != '\n' && c != '\r') {
        ++at_;
        c = Peek();
      }
      continue;
    }
    while (at_ < length_ && IsBlank(static_cast<unsigned char>(piece_[at_]))) ++at_;
  }
}

std::optional<int> PnmTextSamples::Fail(std::string error) {
  // A read error met in Peek reaches the callers as -1, and their cut-short message must not
  // replace it.
  if (error_.empty()) error_ = std::move(error);
  return std::nullopt;
}

std::optional<int> PnmTextSamples::NumberAcrossPieces() {
  SkipBlanksAndComments();
  const int c = Peek();
  if (c < 0) return Fail(MessageText("Message", "the file is cut short"));
  if (!IsDigit(c)) return Fail(FillMessage(MessageText("Message", "cannot read the picture: %1"), {"bad PNM sample"}));
  int value = 0;
  // The digits within the piece read are taken in one run; a number that
  // goes on past the piece's end goes on in the next.
  while (IsDigit(Peek())) {
    // Digits past the limit are taken but not added, so value stays within 65535 * 10 + 9 and
    // cannot overflow: 70000 gives 65536.
    for (; at_ < length_ && IsDigit(static_cast<unsigned char>(piece_[at_])); ++at_) {
      if (value < kLargest) value = value * 10 + (piece_[at_] - '0');
    }
  }
  return std::min(value, kLargest);
}

std::optional<int> PnmTextSamples::Bit() {
  SkipBlanksAndComments();
  const int c = Peek();
  if (c < 0) return Fail(MessageText("Message", "the file is cut short"));
  if (c != '0' && c != '1') return Fail(FillMessage(MessageText("Message", "cannot read the picture: %1"), {"bad PBM sample"}));
  // Takes a single digit, so 101 without blanks is three samples.
  ++at_;
  return c - '0';
}

}  // namespace hiyomi
