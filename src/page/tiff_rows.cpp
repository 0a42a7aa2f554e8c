/*
 * Turns the strips of a grey or RGB TIFF into QImage's 32-bit premultiplied pixels, one row a
 * call. Opening settles what the row conversion relies on: the depth and number of samples,
 * whether they are grey or inverted, the kind of alpha, and a buffer for one scanline. ReadRow
 * then has libtiff fill that buffer and converts it, so rows come in order from the top and only
 * after a successful open. A layout not taken here is kept apart from a failure, so that the
 * caller gets an empty result rather than an error.
 */
#include "tiff_rows.h"

#include <QRgb>
#include <QSize>

#include <tiffio.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tiff_file.h"
#include "layout/message_text.h"

namespace hiyomi {
namespace {

class TiffRows final : public PictureRows {
 public:
  explicit TiffRows(const PictureBytes& bytes) : file_(bytes) {}

  enum class Opened { Read, Failed, Other };

  Opened Open() {
    if (!file_.Open()) return Refuse(file_.LibraryError());
    if (!Layout()) return Opened::Other;
    // Checked after the layout, so that a picture left to another reader gives no error here.
    if (!file_.StrilesWithinFile()) return Refuse(MessageText("Message", "the file is cut short"));
    // libtiff gives 0 for a size it cannot work out; the row is then empty and the next check
    // refuses it, as the width is at least 1.
    row_.resize(static_cast<std::size_t>(std::max<tmsize_t>(TIFFScanlineSize(file_.tiff()), 0)));
    // ConvertRow reads this many bytes without checking: 100 RGB pixels of 16 bits take 100 * 3 *
    // 2 = 600.
    if (row_.size() < std::size_t(size().width()) * samples_ * (bits_ / 8)) return Refuse(file_.LibraryError());
    return Opened::Read;
  }

  bool ReadRow(std::uint8_t* into) override {
    if (TIFFReadScanline(file_.tiff(), row_.data(), nextRow_, 0) < 0) {
      Fail(file_.LibraryError());
      return false;
    }
    ++nextRow_;
    if (bits_ == 16) {
      // Built once, on the first 16-bit row, and shared by all readers; other threads wait while
      // one fills it.
      static const std::vector<std::uint8_t> eight = [] {
        std::vector<std::uint8_t> table(65536);
        for (std::size_t v = 0; v < table.size(); ++v) table[v] = EightBits(static_cast<std::uint16_t>(v));
        return table;
      }();
      // libtiff has already put 16-bit samples into the machine's byte order.
      ConvertRow(reinterpret_cast<const std::uint16_t*>(row_.data()), into, [](std::uint16_t v) { return eight[v]; });
    } else {
      ConvertRow(row_.data(), into, [](std::uint8_t v) { return v; });
    }
    return true;
  }

 private:
  Opened Refuse(std::string error) {
    Fail(std::move(error));
    return Opened::Failed;
  }

  // Whether the picture's samples are laid out as this reader reads them,
  // and if so takes its size, alpha and colour profile.
  bool Layout() {
    TIFF* tiff = file_.tiff();
    // The fallback 0xFFFF matches no photometric taken below, so a file without the tag is turned
    // away.
    const auto photometric = TiffField<std::uint16_t>(tiff, TIFFTAG_PHOTOMETRIC, 0xFFFF);
    grey_ = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    inverted_ = photometric == PHOTOMETRIC_MINISWHITE;
    if (!grey_ && photometric != PHOTOMETRIC_RGB) return false;
    bits_ = TiffField<std::uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE, 0);
    samples_ = TiffField<std::uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL, 0);
    const int colours = grey_ ? 1 : 3;
    if ((bits_ != 8 && bits_ != 16) || TIFFIsTiled(tiff) ||
        TiffField<std::uint16_t>(tiff, TIFFTAG_PLANARCONFIG, 0) != PLANARCONFIG_CONTIG ||
        TiffField<std::uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT) != SAMPLEFORMAT_UINT) {
      return false;
    }
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    const bool alpha = extraCount == 1 && (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA);
    // RGB with alpha must have 3 + 1 = 4 samples. A fourth sample of another kind leaves alpha
    // false, and 4 then differs from 3.
    if (samples_ != colours + (alpha ? 1 : 0) || extraCount != (alpha ? 1 : 0)) return false;
    premultiplied_ = alpha && extra[0] == EXTRASAMPLE_ASSOCALPHA;
    const auto width = TiffField<std::uint32_t>(tiff, TIFFTAG_IMAGEWIDTH, 0);
    const auto height = TiffField<std::uint32_t>(tiff, TIFFTAG_IMAGELENGTH, 0);
    // The width limit keeps the bytes of a 32-bit row, width * 4, within an int.
    if (width == 0 || height == 0 || width > INT32_MAX / 4 || height > INT32_MAX) return false;
    Describe(QSize(int(width), int(height)), alpha, file_.Profile());
    return true;
  }

  // One row of samples into QImage's 32-bit layout.
  template <typename Sample, typename ToEight>
  void ConvertRow(const Sample* samples, std::uint8_t* into, ToEight toEight) const {
    const int width = size().width();
    for (int x = 0; x < width; ++x, samples += samples_) {
      std::uint8_t red = toEight(samples[0]);
      std::uint8_t green = grey_ ? red : toEight(samples[1]);
      std::uint8_t blue = grey_ ? red : toEight(samples[2]);
      if (inverted_) {
        red = std::uint8_t(255 - red);
        green = std::uint8_t(255 - green);
        blue = std::uint8_t(255 - blue);
      }
      const std::uint8_t opacity = alpha() ? toEight(samples[grey_ ? 1 : 3]) : 0xFF;
      // Premultiplied colour may not exceed its opacity, so a stored 200 at opacity 128 is lowered
      // to 128. Colour stored unmultiplied is multiplied instead, and the same 200 becomes about
      // 100.
      const QRgb pixel = premultiplied_ ? qRgba(std::min(red, opacity), std::min(green, opacity),
                                                std::min(blue, opacity), opacity)
                                        : qPremultiply(qRgba(red, green, blue, opacity));
      std::memcpy(into + std::size_t(x) * 4, &pixel, 4);
    }
  }

  TiffFile file_;
  std::vector<std::uint8_t> row_;
  int bits_ = 0;
  int samples_ = 0;
  bool grey_ = false;
  bool inverted_ = false;
  bool premultiplied_ = false;
  std::uint32_t nextRow_ = 0;
};

}  // namespace

OpenedRows OpenTiffRows(const PictureBytes& bytes) {
  auto rows = std::make_unique<TiffRows>(bytes);
  switch (rows->Open()) {
    case TiffRows::Opened::Read: return {std::move(rows), {}};
    case TiffRows::Opened::Failed: return {nullptr, rows->error()};
    case TiffRows::Opened::Other: break;
  }
  return {};
}

}  // namespace hiyomi
