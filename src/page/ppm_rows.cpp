#include "ppm_rows.h"

#include <QRgb>
#include <QSize>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "layout/message_text.h"

namespace hiyomi {
namespace {

// The header's numbers: width, height and the largest sample value, each
// after blanks and '#' comments; one blank ends the header.
class HeaderReader {
 public:
  explicit HeaderReader(const QByteArray& bytes) : bytes_(bytes) {}

  std::optional<int> Number() {
    SkipBlanksAndComments();
    std::int64_t value = 0;
    const qsizetype first = at_;
    while (at_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[at_]))) {
      value = value * 10 + (bytes_[at_++] - '0');
      if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    if (at_ == first) return std::nullopt;
    return static_cast<int>(value);
  }

  // Where the samples begin, after the one blank that ends the header.
  std::optional<qsizetype> DataStart() const {
    if (at_ >= bytes_.size() || !std::isspace(static_cast<unsigned char>(bytes_[at_]))) return std::nullopt;
    return at_ + 1;
  }

 private:
  void SkipBlanksAndComments() {
    while (at_ < bytes_.size()) {
      if (bytes_[at_] == '#') {
        while (at_ < bytes_.size() && bytes_[at_] != '\n' && bytes_[at_] != '\r') ++at_;
      } else if (std::isspace(static_cast<unsigned char>(bytes_[at_]))) {
        ++at_;
      } else {
        return;
      }
    }
  }

  const QByteArray& bytes_;
  qsizetype at_ = 2;  // after "P6" or "P5"
};

class PpmRows : public PictureRows {
 public:
  PpmRows(const PictureBytes& bytes, QSize size, int channels, int largest, qsizetype start)
      : bytes_(bytes), channels_(channels), sampleBytes_(largest > 255 ? 2 : 1), largest_(largest), at_(start) {
    Describe(size, false, QByteArray());
  }

  bool ReadRow(std::uint8_t* into) override {
    const std::int64_t rowBytes = std::int64_t{size().width()} * channels_ * sampleBytes_;
    if (bytes_.size() - at_ < rowBytes) {
      Fail(MessageText("Message", "the file is cut short"));
      return false;
    }
    const unsigned char* sample = RowSamples(rowBytes);
    if (sample == nullptr) return false;
    for (int x = 0; x < size().width(); ++x) {
      int values[3];
      for (int c = 0; c < channels_; ++c) {
        values[c] = EightBitSample(sample);
        sample += sampleBytes_;
      }
      const QRgb pixel = channels_ == 3 ? qRgb(values[0], values[1], values[2]) : qRgb(values[0], values[0], values[0]);
      std::memcpy(into + std::size_t(x) * 4, &pixel, 4);
    }
    at_ += rowBytes;
    return true;
  }

 private:
  // A sample scaled from 0 .. largest to 0 .. 255, rounded; values above
  // the largest count as it.
  int EightBitSample(const unsigned char* sample) const {
    const int value = sampleBytes_ == 2 ? (sample[0] << 8) | sample[1] : sample[0];
    if (largest_ == 255) return value;
    const int kept = value > largest_ ? largest_ : value;
    return (kept * 255 + largest_ / 2) / largest_;
  }

  // The samples of the row at at_: where they lie in memory, or read
  // from the file; null when they cannot be read, which error() then says.
  const unsigned char* RowSamples(std::int64_t rowBytes) {
    if (bytes_.inMemory()) return reinterpret_cast<const unsigned char*>(bytes_.memory().constData() + at_);
    row_.resize(static_cast<std::size_t>(rowBytes));
    const InputFileRead read = bytes_.ReadAt(at_, reinterpret_cast<char*>(row_.data()), rowBytes);
    if (!read.error.empty() || read.count < rowBytes) {
      Fail(read.error.empty() ? MessageText("Message", "the file is cut short") : read.error);
      return nullptr;
    }
    return row_.data();
  }

  PictureBytes bytes_;
  int channels_;
  int sampleBytes_;
  int largest_;
  std::int64_t at_;
  std::vector<unsigned char> row_;  // the row read from a file on disk
};

}  // namespace

OpenedRows OpenPpmRows(const PictureBytes& file) {
  // The header lies within the first bytes, which are held for a file on
  // disk as well.
  const QByteArray& bytes = file.memory();
  if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '6' && bytes[1] != '5')) return {};
  HeaderReader header(bytes);
  const std::optional<int> width = header.Number();
  const std::optional<int> height = header.Number();
  const std::optional<int> largest = header.Number();
  const std::optional<qsizetype> start = header.DataStart();
  if (!width || !height || !largest || !start || *width < 1 || *height < 1 || *largest < 1 || *largest > 65535) {
    return {nullptr, FillMessage(MessageText("Message", "cannot read the picture: %1"), {"bad PPM header"})};
  }
  const int channels = bytes[1] == '6' ? 3 : 1;
  return {std::make_unique<PpmRows>(file, QSize(*width, *height), channels, *largest, *start), {}};
}

}  // namespace hiyomi
