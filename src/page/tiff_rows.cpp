#include "tiff_rows.h"

#include <QRgb>
#include <QSize>

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "layout/message_text.h"

namespace hiyomi {
namespace {

// The file's bytes as libtiff reads them, through the procedures below.
struct TiffFile {
  PictureBytes bytes;
  toff_t at = 0;
  std::string readError;  // why the file could not be read; empty while it could
};

tmsize_t ReadBytes(thandle_t handle, void* into, tmsize_t length) {
  auto* file = static_cast<TiffFile*>(handle);
  if (length < 0 || file->at >= static_cast<toff_t>(file->bytes.size())) return 0;
  const InputFileRead read = file->bytes.ReadAt(static_cast<std::int64_t>(file->at), static_cast<char*>(into), length);
  if (!read.error.empty()) {
    file->readError = read.error;
    return -1;
  }
  file->at += static_cast<toff_t>(read.count);
  return static_cast<tmsize_t>(read.count);
}

tmsize_t WriteNothing(thandle_t, void*, tmsize_t) { return -1; }

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<TiffFile*>(handle);
  const toff_t size = static_cast<toff_t>(file->bytes.size());
  const toff_t base = whence == SEEK_CUR ? file->at : whence == SEEK_END ? size : 0;
  file->at = base + offset;
  return file->at;
}

int CloseNothing(thandle_t) { return 0; }

toff_t Size(thandle_t handle) { return static_cast<toff_t>(static_cast<TiffFile*>(handle)->bytes.size()); }

// Bytes in memory already are read by libtiff straight from there rather
// than copied strip by strip through ReadBytes; a file on disk is read.
int Map(thandle_t handle, void** base, toff_t* size) {
  auto* file = static_cast<TiffFile*>(handle);
  if (!file->bytes.inMemory()) return 0;
  *base = const_cast<char*>(file->bytes.memory().constData());
  *size = static_cast<toff_t>(file->bytes.size());
  return 1;
}

void UnmapNothing(thandle_t, void*, toff_t) {}

struct OptionsFree {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

struct TiffClose {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

template <typename T>
T Field(TIFF* tiff, ttag_t tag, T otherwise) {
  T value = otherwise;
  return TIFFGetFieldDefaulted(tiff, tag, &value) == 1 ? value : otherwise;
}

class TiffRows final : public PictureRows {
 public:
  explicit TiffRows(const PictureBytes& bytes) { file_.bytes = bytes; }

  enum class Opened { Read, Failed, Other };

  Opened Open() {
    // Each file collects its own messages: decodes run on several threads.
    const std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
    if (!options) return Refuse(MessageText("Message", "not enough memory to read the picture"));
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), KeepMessage, &message_);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), IgnoreMessage, nullptr);
    tiff_.reset(TIFFClientOpenExt("picture", "r", &file_, ReadBytes, WriteNothing, Seek, CloseNothing, Size, Map,
                                  UnmapNothing, options.get()));
    if (!tiff_) return Refuse(LibraryError());
    if (!Layout()) return Opened::Other;
    if (!StripsWithinFile()) return Refuse(MessageText("Message", "the file is cut short"));
    row_.resize(static_cast<std::size_t>(std::max<tmsize_t>(TIFFScanlineSize(tiff_.get()), 0)));
    if (row_.size() < std::size_t(size().width()) * samples_ * (bits_ / 8)) return Refuse(LibraryError());
    return Opened::Read;
  }

  bool ReadRow(std::uint8_t* into) override {
    if (TIFFReadScanline(tiff_.get(), row_.data(), nextRow_, 0) < 0) {
      Fail(LibraryError());
      return false;
    }
    ++nextRow_;
    if (bits_ == 16) {
      static const std::vector<std::uint8_t> eight = [] {
        std::vector<std::uint8_t> table(65536);
        for (std::size_t v = 0; v < table.size(); ++v) table[v] = EightBits(static_cast<std::uint16_t>(v));
        return table;
      }();
      ConvertRow(reinterpret_cast<const std::uint16_t*>(row_.data()), into, [](std::uint16_t v) { return eight[v]; });
    } else {
      ConvertRow(row_.data(), into, [](std::uint8_t v) { return v; });
    }
    return true;
  }

 private:
  static int KeepMessage(TIFF*, void* message, const char* module, const char* format, va_list arguments) {
    char text[256];
    std::vsnprintf(text, sizeof text, format, arguments);
    *static_cast<std::string*>(message) = module != nullptr ? std::string(module) + ": " + text : std::string(text);
    return 1;
  }

  static int IgnoreMessage(TIFF*, void*, const char*, const char*, va_list) { return 1; }

  Opened Refuse(std::string error) {
    Fail(std::move(error));
    return Opened::Failed;
  }

  std::string LibraryError() const {
    if (!file_.readError.empty()) return file_.readError;
    return FillMessage(MessageText("Message", "cannot read the picture: %1"), {message_});
  }

  // Whether the picture's samples are laid out as this reader reads them,
  // and if so takes its size, alpha and colour profile.
  bool Layout() {
    TIFF* tiff = tiff_.get();
    const auto photometric = Field<std::uint16_t>(tiff, TIFFTAG_PHOTOMETRIC, 0xFFFF);
    grey_ = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    inverted_ = photometric == PHOTOMETRIC_MINISWHITE;
    if (!grey_ && photometric != PHOTOMETRIC_RGB) return false;
    bits_ = Field<std::uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE, 0);
    samples_ = Field<std::uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL, 0);
    const int colours = grey_ ? 1 : 3;
    if ((bits_ != 8 && bits_ != 16) || TIFFIsTiled(tiff) ||
        Field<std::uint16_t>(tiff, TIFFTAG_PLANARCONFIG, 0) != PLANARCONFIG_CONTIG ||
        Field<std::uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT) != SAMPLEFORMAT_UINT) {
      return false;
    }
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    const bool alpha = extraCount == 1 && (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA);
    if (samples_ != colours + (alpha ? 1 : 0) || extraCount != (alpha ? 1 : 0)) return false;
    premultiplied_ = alpha && extra[0] == EXTRASAMPLE_ASSOCALPHA;
    const auto width = Field<std::uint32_t>(tiff, TIFFTAG_IMAGEWIDTH, 0);
    const auto height = Field<std::uint32_t>(tiff, TIFFTAG_IMAGELENGTH, 0);
    if (width == 0 || height == 0 || width > INT32_MAX / 4 || height > INT32_MAX) return false;
    Describe(QSize(int(width), int(height)), alpha, Profile());
    return true;
  }

  QByteArray Profile() const {
    std::uint32_t length = 0;
    void* profile = nullptr;
    if (TIFFGetField(tiff_.get(), TIFFTAG_ICCPROFILE, &length, &profile) != 1 || profile == nullptr) return {};
    return QByteArray(static_cast<const char*>(profile), qsizetype(length));
  }

  bool StripsWithinFile() const {
    const std::uint32_t strips = TIFFNumberOfStrips(tiff_.get());
    for (std::uint32_t strip = 0; strip < strips; ++strip) {
      const std::uint64_t offset = TIFFGetStrileOffset(tiff_.get(), strip);
      const std::uint64_t length = TIFFGetStrileByteCount(tiff_.get(), strip);
      const auto size = static_cast<std::uint64_t>(file_.bytes.size());
      if (offset > size || length > size - offset) return false;
    }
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
      const QRgb pixel = premultiplied_ ? qRgba(std::min(red, opacity), std::min(green, opacity),
                                                std::min(blue, opacity), opacity)
                                        : qPremultiply(qRgba(red, green, blue, opacity));
      std::memcpy(into + std::size_t(x) * 4, &pixel, 4);
    }
  }

  TiffFile file_;
  std::unique_ptr<TIFF, TiffClose> tiff_;
  std::string message_;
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
