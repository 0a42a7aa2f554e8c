#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hiyomi {

// A picture read from its file one row after another, from its top, at
// eight bits a channel, as stored (before any orientation is applied):
// RGB32 pixels, or premultiplied ARGB32 when the picture has alpha.
class PictureRows {
 public:
  virtual ~PictureRows() = default;

  QSize size() const { return size_; }
  bool alpha() const { return alpha_; }
  // The colour profile the file carries; empty without one, or for sRGB.
  const QByteArray& iccProfile() const { return iccProfile_; }
  // Why the last row could not be read, for the user.
  const std::string& error() const { return error_; }
  void Fail(std::string error) { error_ = std::move(error); }

  // Reads the next row into `into` (size().width() pixels); false when the
  // file does not give it, and error() then says why.
  virtual bool ReadRow(std::uint8_t* into) = 0;

  // Passes over the next row, which the caller does not need; false as
  // ReadRow. A reader that can leave such a row undecoded does so; others
  // read it.
  virtual bool SkipRow();

  // The part `region` of the picture (within it) as one image, before any
  // row is read, reading no row below it; null when a row cannot be read
  // (error() says why) or there is no memory for it.
  virtual QImage ReadPart(const QRect& region);

  QImage::Format format() const { return alpha_ ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32; }

 protected:
  void Describe(QSize size, bool alpha, QByteArray iccProfile);

 private:
  QSize size_;
  bool alpha_ = false;
  QByteArray iccProfile_;
  std::string error_;
  std::vector<std::uint8_t> skipped_;  // where a row passed over is read
};

// A reader opened on a file's bytes, or why it cannot be. Neither a reader
// nor an error: the file is laid out in a way this reader leaves to others.
struct OpenedRows {
  std::unique_ptr<PictureRows> rows;
  std::string error;
};

// The part `from` (in stored pixels) of the picture resampled to `size` as
// ResamplePicture does, reading only the rows the filter needs and holding
// only a few of them at a time; null when a row cannot be read (rows.error()
// says why) or there is no memory for the result.
QImage ResampleRows(PictureRows& rows, const QRectF& from, QSize size);

// Row conversions shared by the readers, in place over `width` pixels of
// QImage's 32-bit layout.
void PremultiplyRow(std::uint8_t* row, int width);

// A sample of 16 bits as one of 8, rounded to the nearest.
inline std::uint8_t EightBits(std::uint16_t sample) { return static_cast<std::uint8_t>((sample * 255u + 32767u) / 65535u); }

}  // namespace hiyomi
