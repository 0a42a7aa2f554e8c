#include "tiff_bands.h"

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

// A band's raster stays within this, unless one strip or tile is taller.
constexpr std::size_t kBandBytes = std::size_t{4} << 20;

// libtiff's RGBA pixel (red in the lowest byte, alpha in the highest) as
// QImage's 32-bit pixel (blue in the lowest byte).
QRgb QtOrder(std::uint32_t abgr) {
  return (abgr & 0xFF00FF00u) | ((abgr & 0xFFu) << 16) | ((abgr >> 16) & 0xFFu);
}

// 16-bit grey samples as libtiff's RGBA interface puts them, by the high
// byte, but stepping over the columns of a tile cut at the picture's right
// edge by their width in bytes, where libtiff 4.5 steps by their count.
void PutGrey16(TIFFRGBAImage* image, std::uint32_t* into, std::uint32_t, std::uint32_t, std::uint32_t width,
               std::uint32_t height, std::int32_t fromSkew, std::int32_t toSkew, unsigned char* samples) {
  const int perPixel = image->samplesperpixel;
  for (; height > 0; --height) {
    const auto* sample = reinterpret_cast<const std::uint16_t*>(samples);
    for (std::uint32_t x = 0; x < width; ++x, sample += perPixel) *into++ = image->BWmap[*sample >> 8][0];
    into += toSkew;
    samples += (std::ptrdiff_t(width) + fromSkew) * perPixel * 2;
  }
}

class TiffBands final : public PictureRows {
 public:
  explicit TiffBands(const PictureBytes& bytes) : file_(bytes) {}
  ~TiffBands() override {
    if (begun_) TIFFRGBAImageEnd(&image_);
  }
  TiffBands(const TiffBands&) = delete;
  TiffBands& operator=(const TiffBands&) = delete;

  enum class Opened { Read, Failed, Other };

  Opened Open() {
    if (!file_.Open()) return Refuse(file_.LibraryError());
    TIFF* tiff = file_.tiff();
    char refusal[1024] = {};
    if (TiffField<std::uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT) == SAMPLEFORMAT_IEEEFP ||
        !TIFFRGBAImageOK(tiff, refusal)) {
      return Opened::Other;
    }
    const auto width = TiffField<std::uint32_t>(tiff, TIFFTAG_IMAGEWIDTH, 0);
    const auto height = TiffField<std::uint32_t>(tiff, TIFFTAG_IMAGELENGTH, 0);
    if (width == 0 || height == 0 || width > INT32_MAX / 4 || height > INT32_MAX) return Opened::Other;
    if (!file_.StrilesWithinFile()) return Refuse(MessageText("Message", "the file is cut short"));
    if (!TIFFRGBAImageBegin(&image_, tiff, 1, refusal)) {
      return Refuse(FillMessage(MessageText("Message", "cannot read the picture: %1"), {refusal}));
    }
    begun_ = true;
    if (image_.isContig && image_.bitspersample == 16 &&
        (image_.photometric == PHOTOMETRIC_MINISBLACK || image_.photometric == PHOTOMETRIC_MINISWHITE)) {
      image_.put.contig = PutGrey16;
    }
    // The rows as stored: the picture is turned upright after.
    image_.req_orientation = image_.orientation;
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    straight_ = image_.alpha != 0 && extraCount > 0 && extra[0] == EXTRASAMPLE_UNSPECIFIED;
    Describe(QSize(int(width), int(height)), image_.alpha != 0, file_.Profile());
    raster_.resize(std::size_t(width) * BandRows());
    return Opened::Read;
  }

  bool ReadRow(std::uint8_t* into) override {
    if (nextRow_ == bandTop_ + bandRows_ && !ReadBand()) return false;
    const std::uint32_t* pixels = raster_.data() + std::size_t(nextRow_ - bandTop_) * size().width();
    for (int x = 0; x < size().width(); ++x) {
      const QRgb pixel = alpha() ? Premultiplied(QtOrder(pixels[x])) : QtOrder(pixels[x]);
      std::memcpy(into + std::size_t(x) * 4, &pixel, 4);
    }
    ++nextRow_;
    return true;
  }

 private:
  Opened Refuse(std::string error) {
    Fail(std::move(error));
    return Opened::Failed;
  }

  // A strip or a row of tiles at a time, each read once; strips of
  // uncompressed samples taller than a band are read in parts, which costs
  // only a copy (but not those of YCbCr, read in blocks of rows).
  std::uint32_t BandRows() const {
    TIFF* tiff = file_.tiff();
    const auto height = std::uint32_t(size().height());
    const std::uint32_t unit =
        TIFFIsTiled(tiff) ? TiffField<std::uint32_t>(tiff, TIFFTAG_TILELENGTH, height)
                          : TiffField<std::uint32_t>(tiff, TIFFTAG_ROWSPERSTRIP, height);
    const std::uint32_t rows = std::clamp<std::uint32_t>(unit, 1, height);
    const auto fitting = std::uint32_t(std::max<std::size_t>(1, kBandBytes / (std::size_t(size().width()) * 4)));
    const bool partsCostACopy = !TIFFIsTiled(tiff) &&
                                TiffField<std::uint16_t>(tiff, TIFFTAG_COMPRESSION, 0) == COMPRESSION_NONE &&
                                image_.photometric != PHOTOMETRIC_YCBCR;
    return partsCostACopy ? std::min(rows, fitting) : rows;
  }

  bool ReadBand() {
    bandTop_ += bandRows_;
    bandRows_ = std::min<std::uint32_t>(std::uint32_t(raster_.size() / size().width()),
                                        std::uint32_t(size().height()) - bandTop_);
    image_.row_offset = int(bandTop_);
    if (TIFFRGBAImageGet(&image_, raster_.data(), std::uint32_t(size().width()), bandRows_) != 1) {
      Fail(file_.LibraryError());
      return false;
    }
    return true;
  }

  // Associated alpha from the file may state colours brighter than their
  // opacity, which premultiplied pixels cannot hold.
  QRgb Premultiplied(QRgb pixel) const {
    if (straight_) return qPremultiply(pixel);
    const int opacity = qAlpha(pixel);
    return qRgba(std::min(qRed(pixel), opacity), std::min(qGreen(pixel), opacity), std::min(qBlue(pixel), opacity),
                 opacity);
  }

  TiffFile file_;
  TIFFRGBAImage image_{};
  bool begun_ = false;
  bool straight_ = false;  // alpha of an unspecified extra sample, taken as not premultiplied
  std::vector<std::uint32_t> raster_;
  std::uint32_t bandTop_ = 0;
  std::uint32_t bandRows_ = 0;
  std::uint32_t nextRow_ = 0;
};

}  // namespace

OpenedRows OpenTiffBands(const PictureBytes& bytes) {
  auto bands = std::make_unique<TiffBands>(bytes);
  switch (bands->Open()) {
    case TiffBands::Opened::Read: return {std::move(bands), {}};
    case TiffBands::Opened::Failed: return {nullptr, bands->error()};
    case TiffBands::Opened::Other: break;
  }
  return {};
}

}  // namespace hiyomi
