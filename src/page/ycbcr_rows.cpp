/*
 * Turns eight-bit YCbCr planes into RGB32 rows in floating point. The picture's colour numbers are
 * reduced once to four weights, or to nothing when the matrix is not handled here, and those
 * weights are then applied to each pixel of a row. YcbcrRows keeps the planes' owner alive beside
 * them and counts the rows, so that each read gives the next one down.
 */
#include "ycbcr_rows.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace hiyomi {
namespace {

// The luma weights of red and blue, Kr and Kb, of the matrices of ITU-T H.273.
struct LumaWeights {
  float kr = 0;
  float kb = 0;
};

std::optional<LumaWeights> WeightsFor(int matrix) {
  switch (matrix) {
    case 1:
      return LumaWeights{0.2126f, 0.0722f};
    case 4:
      return LumaWeights{0.30f, 0.11f};
    case 5:
    case 6:
      return LumaWeights{0.299f, 0.114f};
    case 7:
      return LumaWeights{0.212f, 0.087f};
    case 9:
    case 10:
      return LumaWeights{0.2627f, 0.0593f};
    default:
      return std::nullopt;
  }
}

// A sample rounded to the nearest, as libheif rounds it.
std::uint8_t Sample(float value) {
  // The sum can leave the range of a byte: luma 255 with Cr 127 above its middle gives 255 + 1.402
  // * 127, about 433, which is clamped to 255.
  const long rounded = static_cast<long>(value + 0.5f);
  return static_cast<std::uint8_t>(std::clamp(rounded, 0L, 255L));
}

}  // namespace

std::optional<YcbcrConversion> YcbcrConversionFor(const YcbcrNumbers& numbers) {
  constexpr int kUnspecified = 2;
  if (numbers.matrix == kUnspecified) {
    // libheif's fixed BT.601 weights for a picture that names no matrix.
    return YcbcrConversion{1.402f, -0.344136f, -0.714136f, 1.772f, numbers.fullRange};
  }
  const std::optional<LumaWeights> weights = WeightsFor(numbers.matrix);
  if (!weights) return std::nullopt;
  const float kr = weights->kr;
  const float kb = weights->kb;
  // kb + kr - 1 is green's luma weight negated, so both green weights come out negative. For 0.299
  // and 0.114 the four are about 1.402, -0.344, -0.714 and 1.772.
  return YcbcrConversion{2 * (-kr + 1), 2 * kb * (-kb + 1) / (kb + kr - 1), 2 * kr * (-kr + 1) / (kb + kr - 1),
                         2 * (-kb + 1), numbers.fullRange};
}

void YcbcrRowToRgb(const YcbcrPlanes& planes, const YcbcrConversion& conversion, int row, int width,
                   std::uint8_t* into) {
  const std::uint8_t* luma = planes.y + std::ptrdiff_t(row) * planes.yStride;
  // With shiftDown 1, rows 6 and 7 both read chroma row 3.
  const int chromaRow = row >> planes.shiftDown;
  const std::uint8_t* blue = planes.cb + std::ptrdiff_t(chromaRow) * planes.cbStride;
  const std::uint8_t* red = planes.cr + std::ptrdiff_t(chromaRow) * planes.crStride;
  const YcbcrConversion& c = conversion;
  for (int x = 0; x < width; ++x) {
    float y = luma[x];
    float cb = static_cast<float>(blue[x >> planes.shiftAcross] - 128);
    float cr = static_cast<float>(red[x >> planes.shiftAcross] - 128);
    if (!c.fullRange) {
      // Stretches the limited range to the full one: luma 16 becomes 0, and 235 becomes 219 *
      // 1.1689, about 256, which Sample clamps to 255.
      y = (y - 16) * 1.1689f;
      cb = cb * 1.1429f;
      cr = cr * 1.1429f;
    }
    std::uint8_t* pixel = into + std::size_t(x) * 4;  // blue, green, red, 0xFF
    pixel[0] = Sample(y + c.bCb * cb);
    pixel[1] = Sample(y + c.gCb * cb + c.gCr * cr);
    pixel[2] = Sample(y + c.rCr * cr);
    pixel[3] = 0xFF;
  }
}

YcbcrRows::YcbcrRows(std::shared_ptr<void> keeper, const YcbcrPlanes& planes, QSize size,
                     const YcbcrConversion& conversion, QByteArray iccProfile)
    : keeper_(std::move(keeper)), planes_(planes), conversion_(conversion) {
  Describe(size, false, std::move(iccProfile));
}

// The row number is not checked against the height, so the caller must stop after the last row.
bool YcbcrRows::ReadRow(std::uint8_t* into) {
  YcbcrRowToRgb(planes_, conversion_, nextRow_++, size().width(), into);
  return true;
}

}  // namespace hiyomi
