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

#include "pnm_text_samples.h"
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
  qsizetype at_ = 2;  // after "P" and its digit
};

// The kinds of file by the digit after 'P': bitmaps (1, 4), grey (2, 5)
// and colour (3, 6), written as text (1 to 3) or binary (4 to 6).
struct PnmKind {
  int channels = 1;
  bool bitmap = false;
  bool text = false;
};

std::optional<PnmKind> KindOf(char digit) {
  if (digit < '1' || digit > '6') return std::nullopt;
  const int kind = (digit - '1') % 3;
  return PnmKind{kind == 2 ? 3 : 1, kind == 0, digit <= '3'};
}

class PpmRows : public PictureRows {
 public:
  PpmRows(const PictureBytes& bytes, QSize size, PnmKind kind, int largest, std::int64_t start)
      : bytes_(bytes),
        kind_(kind),
        sampleBytes_(largest > 255 ? 2 : 1),
        largest_(largest),
        at_(start),
        text_(bytes_, start) {
    Describe(size, false, QByteArray());
  }

  bool ReadRow(std::uint8_t* into) override {
    if (kind_.text) return ReadTextRow(into);
    const std::int64_t rowBytes = kind_.bitmap ? (std::int64_t{size().width()} + 7) / 8
                                               : std::int64_t{size().width()} * kind_.channels * sampleBytes_;
    if (bytes_.size() - at_ < rowBytes) {
      Fail(MessageText("Message", "the file is cut short"));
      return false;
    }
    const unsigned char* sample = RowSamples(rowBytes);
    if (sample == nullptr) return false;
    at_ += rowBytes;
    for (int x = 0; x < size().width(); ++x) {
      if (kind_.bitmap) {
        const int bit = (sample[x / 8] >> (7 - x % 8)) & 1;
        StorePixel(into, x, &bit);
        continue;
      }
      int values[3];
      for (int c = 0; c < kind_.channels; ++c) {
        values[c] = sampleBytes_ == 2 ? (sample[0] << 8) | sample[1] : sample[0];
        sample += sampleBytes_;
      }
      StorePixel(into, x, values);
    }
    return true;
  }

 private:
  bool ReadTextRow(std::uint8_t* into) {
    for (int x = 0; x < size().width(); ++x) {
      int values[3];
      for (int c = 0; c < kind_.channels; ++c) {
        const std::optional<int> value = kind_.bitmap ? text_.Bit() : text_.Number();
        if (!value) {
          Fail(text_.error());
          return false;
        }
        values[c] = *value;
      }
      StorePixel(into, x, values);
    }
    return true;
  }

  // A pixel of the file's samples as RGB32: a bitmap's 1 is black, other
  // samples are scaled from 0 .. largest to 0 .. 255, rounded, values
  // above the largest counting as it.
  void StorePixel(std::uint8_t* into, int x, const int* values) const {
    QRgb pixel;
    if (kind_.bitmap) {
      pixel = values[0] != 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    } else if (kind_.channels == 3) {
      pixel = qRgb(ScaledSample(values[0]), ScaledSample(values[1]), ScaledSample(values[2]));
    } else {
      const int grey = ScaledSample(values[0]);
      pixel = qRgb(grey, grey, grey);
    }
    std::memcpy(into + std::size_t(x) * 4, &pixel, 4);
  }

  int ScaledSample(int value) const {
    if (largest_ == 255 && value <= 255) return value;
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
  PnmKind kind_;
  int sampleBytes_;
  int largest_;
  std::int64_t at_;
  std::vector<unsigned char> row_;  // the row read from a file on disk
  PnmTextSamples text_;
};

}  // namespace

OpenedRows OpenPpmRows(const PictureBytes& file) {
  // The header lies within the first bytes, which are held for a file on
  // disk as well.
  const QByteArray& bytes = file.memory();
  const std::optional<PnmKind> kind = bytes.size() >= 2 && bytes[0] == 'P' ? KindOf(bytes[1]) : std::nullopt;
  if (!kind) return {};
  HeaderReader header(bytes);
  const std::optional<int> width = header.Number();
  const std::optional<int> height = header.Number();
  const std::optional<int> largest = kind->bitmap ? std::optional<int>(1) : header.Number();
  const std::optional<qsizetype> start = header.DataStart();
  if (!width || !height || !largest || !start || *width < 1 || *height < 1 || *largest < 1 || *largest > 65535) {
    return {nullptr, FillMessage(MessageText("Message", "cannot read the picture: %1"), {"bad PNM header"})};
  }
  return {std::make_unique<PpmRows>(file, QSize(*width, *height), *kind, *largest, *start), {}};
}

}  // namespace hiyomi
