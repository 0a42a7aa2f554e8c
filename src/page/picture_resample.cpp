#include "picture_resample.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace hiyomi {
namespace {

constexpr int kLobes = 3;

// The byte of a pixel that holds alpha, in the order of QImage's 32-bit
// formats in memory.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr int kAlphaByte = 3;
#else
constexpr int kAlphaByte = 0;
#endif

double Sinc(double x) {
  if (x == 0.0) return 1.0;
  const double angle = std::numbers::pi * x;
  return std::sin(angle) / angle;
}

double Lanczos(double x) { return std::abs(x) < kLobes ? Sinc(x) * Sinc(x / kLobes) : 0.0; }

// The input pixels and weights that make each output pixel along one axis.
struct Taps {
  std::vector<int> first;      // the first input pixel of each output pixel
  std::vector<int> count;      // how many input pixels follow from it
  std::vector<float> weights;  // `stride` a pixel, `count` of them used, adding up to one
  int stride = 0;

  const float* of(int output) const { return weights.data() + std::size_t(output) * std::size_t(stride); }
  int end() const { return first.back() + count.back(); }
};

// The taps along an axis of `length` input pixels that make `outputs`
// pixels out of the span [from, from + span).
Taps TapsFor(int length, double from, double span, int outputs) {
  const double step = span / outputs;  // input pixels a output pixel
  const double stretch = std::max(1.0, step);
  const double reach = kLobes * stretch;
  Taps taps;
  taps.stride = static_cast<int>(std::ceil(reach)) * 2 + 1;
  taps.first.resize(std::size_t(outputs));
  taps.count.resize(std::size_t(outputs));
  taps.weights.assign(std::size_t(outputs) * std::size_t(taps.stride), 0.0f);
  std::vector<double> weights;
  for (int i = 0; i < outputs; ++i) {
    // Pixel j covers [j, j + 1) and stands for its centre.
    const double centre = from + (i + 0.5) * step;
    const int low = std::clamp(static_cast<int>(std::floor(centre - reach)), 0, length - 1);
    const int high = std::clamp(static_cast<int>(std::ceil(centre + reach)), low + 1, length);
    weights.clear();
    double sum = 0.0;
    for (int j = low; j < high && static_cast<int>(weights.size()) < taps.stride; ++j) {
      weights.push_back(Lanczos((j + 0.5 - centre) / stretch));
      sum += weights.back();
    }
    if (sum <= 0.0) {
      // A span beyond the picture: the nearest pixel stands for it.
      weights.assign(weights.size(), 0.0);
      weights[centre < low ? 0 : weights.size() - 1] = 1.0;
      sum = 1.0;
    }
    taps.first[std::size_t(i)] = low;
    taps.count[std::size_t(i)] = static_cast<int>(weights.size());
    float* out = taps.weights.data() + std::size_t(i) * std::size_t(taps.stride);
    for (std::size_t k = 0; k < weights.size(); ++k) out[k] = static_cast<float>(weights[k] / sum);
  }
  return taps;
}

std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

// The rows `down` takes for one output row, added up column by column
// (four values a pixel) over the columns [left, left + values / 4).
void AddRows(const QImage& picture, const Taps& down, int y, int left, std::vector<float>& sums) {
  std::fill(sums.begin(), sums.end(), 0.0f);
  const float* weight = down.of(y);
  const std::size_t values = sums.size();
  for (int k = 0; k < down.count[std::size_t(y)]; ++k) {
    const std::uint8_t* row = picture.constScanLine(down.first[std::size_t(y)] + k) + std::size_t(left) * 4;
    const float w = weight[k];
    float* sum = sums.data();
    for (std::size_t i = 0; i < values; ++i) sum[i] += static_cast<float>(row[i]) * w;
  }
}

// One row of added-up columns filtered along its length into output pixels.
void FilterRow(const std::vector<float>& sums, const Taps& across, int left, std::uint8_t* out) {
  const int outputs = static_cast<int>(across.first.size());
  for (int x = 0; x < outputs; ++x) {
    const float* pixel = sums.data() + std::size_t(across.first[std::size_t(x)] - left) * 4;
    const float* weight = across.of(x);
    float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int k = 0; k < across.count[std::size_t(x)]; ++k, pixel += 4) {
      for (int c = 0; c < 4; ++c) sum[c] += pixel[c] * weight[k];
    }
    for (int c = 0; c < 4; ++c) out[std::size_t(x) * 4 + std::size_t(c)] = ToByte(sum[c]);
  }
}

// Premultiplied colours can be no brighter than their alpha; the filter's
// negative lobes can overshoot it at edges.
void KeepUnderAlpha(std::uint8_t* row, int width) {
  for (int x = 0; x < width; ++x) {
    std::uint8_t* pixel = row + std::size_t(x) * 4;
    for (int c = 0; c < 4; ++c) pixel[c] = std::min(pixel[c], pixel[kAlphaByte]);
  }
}

}  // namespace

QImage ResamplePicture(const QImage& given, const QRectF& from, QSize size) {
  if (given.isNull() || from.isEmpty() || size.isEmpty()) return QImage();
  const QImage::Format format = given.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  const QImage picture = given.format() == format ? given : given.convertToFormat(format);
  const Taps across = TapsFor(picture.width(), from.x(), from.width(), size.width());
  const Taps down = TapsFor(picture.height(), from.y(), from.height(), size.height());
  QImage result(size, format);
  if (result.isNull()) return result;

  // Down the columns first, over whole rows of bytes at a time, then
  // across; only the columns that the output reaches.
  const int left = across.first.front();
  std::vector<float> sums(std::size_t(across.end() - left) * 4);
  for (int y = 0; y < size.height(); ++y) {
    AddRows(picture, down, y, left, sums);
    FilterRow(sums, across, left, result.scanLine(y));
    if (format == QImage::Format_ARGB32_Premultiplied) KeepUnderAlpha(result.scanLine(y), size.width());
  }
  return result;
}

}  // namespace hiyomi
