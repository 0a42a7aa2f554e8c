#pragma once

#include <QByteArray>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>

#include "picture_rows.h"

namespace hiyomi {

// The colour numbers that say how a picture's YCbCr samples become RGB:
// its matrix_coefficients number and whether its samples use the full range.
struct YcbcrNumbers {
  int matrix = 2;  // unspecified
  bool fullRange = true;
};

// How YCbCr samples become RGB: the weights of Cr and Cb in R, G and B.
struct YcbcrConversion {
  float rCr = 0;
  float gCb = 0;
  float gCr = 0;
  float bCb = 0;
  bool fullRange = true;
};

// The conversion for the colour numbers, with libheif's weights (BT.601 for
// an unspecified matrix); nothing for the matrices whose conversion is left
// to libheif (identity, YCgCo, and those derived from the colour primaries
// or made for HDR).
std::optional<YcbcrConversion> YcbcrConversionFor(const YcbcrNumbers& numbers);

// The three planes of a picture of eight bits a sample, with its chroma
// planes halved across (shiftAcross 1) and down (shiftDown 1) or not.
struct YcbcrPlanes {
  const std::uint8_t* y = nullptr;
  int yStride = 0;
  const std::uint8_t* cb = nullptr;
  int cbStride = 0;
  const std::uint8_t* cr = nullptr;
  int crStride = 0;
  int shiftAcross = 0;
  int shiftDown = 0;
};

// The part of row `row` from the left, `width` pixels, turned into RGB in
// QImage's RGB32 layout.
void YcbcrRowToRgb(const YcbcrPlanes& planes, const YcbcrConversion& conversion, int row, int width,
                   std::uint8_t* into);

// The rows of a picture held in YCbCr planes, turned into RGB one at a
// time: each chroma sample serves the luma samples it covers, and the
// arithmetic is libheif's, so that the pixels are those libheif's own
// conversion gives. The keeper owns the planes.
class YcbcrRows final : public PictureRows {
 public:
  YcbcrRows(std::shared_ptr<void> keeper, const YcbcrPlanes& planes, QSize size, const YcbcrConversion& conversion,
            QByteArray iccProfile);

  bool ReadRow(std::uint8_t* into) override;

 private:
  std::shared_ptr<void> keeper_;
  YcbcrPlanes planes_;
  YcbcrConversion conversion_;
  int nextRow_ = 0;
};

}  // namespace hiyomi
