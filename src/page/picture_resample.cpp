#include "picture_resample.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <numbers>
#include <vector>

namespace hiyomi {
namespace {

constexpr int kLobes = 3;

// The rows of a picture in another format converted at a time.
constexpr int kConvertedRows = 64;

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

}  // namespace

// The input pixels and weights that make each output pixel along one axis.
struct RowResampler::Taps {
  std::vector<int> first;      // the first input pixel of each output pixel
  std::vector<int> count;      // how many input pixels follow from it
  std::vector<float> weights;  // `stride` a pixel, `count` of them used, adding up to one
  int stride = 0;

  const float* of(int output) const { return weights.data() + std::size_t(output) * std::size_t(stride); }
  int end() const { return first.back() + count.back(); }
};

namespace {

// The taps along an axis of `length` input pixels that make `outputs`
// pixels out of the span [from, from + span).
RowResampler::Taps TapsFor(int length, double from, double span, int outputs) {
  const double step = span / outputs;  // input pixels a output pixel
  const double stretch = std::max(1.0, step);
  const double reach = kLobes * stretch;
  RowResampler::Taps taps;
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

// The four values of a pixel, added up together.
using Pixel4 = float __attribute__((vector_size(16), aligned(4), may_alias));

// One row of added-up columns filtered along its length into output pixels.
void FilterRow(const std::vector<float>& sums, const RowResampler::Taps& across, int left, std::uint8_t* out) {
  const int outputs = static_cast<int>(across.first.size());
  for (int x = 0; x < outputs; ++x) {
    const float* pixel = sums.data() + std::size_t(across.first[std::size_t(x)] - left) * 4;
    const float* weight = across.of(x);
    Pixel4 sum{};
    for (int k = 0; k < across.count[std::size_t(x)]; ++k, pixel += 4) {
      sum += *reinterpret_cast<const Pixel4*>(pixel) * weight[k];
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

// Eight values, which GCC keeps in one register where the processor has
// registers that wide, and in two otherwise; read and written in place of
// eight floats anywhere in a row.
using Values8 = float __attribute__((vector_size(32), aligned(4), may_alias));

const Values8& At(const float* values) { return *reinterpret_cast<const Values8*>(values); }
Values8& At(float* values) { return *reinterpret_cast<Values8*>(values); }

// The weighted sum of `count` rows of `values` each, added in the order of
// the rows: a block of values at a time stays in registers while every row
// is added to it, rather than the whole sum going through memory once a
// row. Cloned for processors with AVX2, whose wider registers take twice
// the values at once; without fused multiply-adds either way, so that every
// processor adds up the same sums.
__attribute__((target_clones("avx2", "default"))) void SumDown(const float* const* rows, const float* weights,
                                                               int count, std::size_t values, float* out) {
  constexpr std::size_t kBlock = 32;
  std::size_t i = 0;
  for (; i + kBlock <= values; i += kBlock) {
    const Values8 first = Values8{} + weights[0];
    Values8 a = At(rows[0] + i) * first, b = At(rows[0] + i + 8) * first;
    Values8 c = At(rows[0] + i + 16) * first, d = At(rows[0] + i + 24) * first;
    for (int k = 1; k < count; ++k) {
      const float* row = rows[k] + i;
      const Values8 w = Values8{} + weights[k];
      a += At(row) * w;
      b += At(row + 8) * w;
      c += At(row + 16) * w;
      d += At(row + 24) * w;
    }
    At(out + i) = a;
    At(out + i + 8) = b;
    At(out + i + 16) = c;
    At(out + i + 24) = d;
  }
  for (; i < values; ++i) {
    float sum = rows[0][i] * weights[0];
    for (int k = 1; k < count; ++k) sum += rows[k][i] * weights[k];
    out[i] = sum;
  }
}

}  // namespace

RowResampler::RowResampler(QSize input, bool alpha, const QRectF& from, QSize size)
    : alpha_(alpha), across_(std::make_unique<Taps>(TapsFor(input.width(), from.x(), from.width(), size.width()))),
      down_(std::make_unique<Taps>(TapsFor(input.height(), from.y(), from.height(), size.height()))),
      left_(across_->first.front()),
      rowValues_(std::size_t(across_->end() - left_) * 4),
      held_(rowValues_ * std::size_t(down_->stride)),
      sums_(rowValues_),
      heldRows_(std::size_t(down_->stride)),
      result_(size, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32) {}

RowResampler::~RowResampler() = default;

int RowResampler::firstRow() const { return down_->first.front(); }

int RowResampler::endRow() const { return down_->end(); }

void RowResampler::Add(const std::uint8_t* row) {
  const int y = nextRow_++;
  if (y < firstRow() || y >= endRow() || result_.isNull()) return;
  const std::uint8_t* from = row + std::size_t(left_) * 4;
  float* into = held_.data() + std::size_t(y % down_->stride) * rowValues_;
  for (std::size_t i = 0; i < rowValues_; ++i) into[i] = static_cast<float>(from[i]);
  while (done_ < result_.height() && down_->first[std::size_t(done_)] + down_->count[std::size_t(done_)] <= nextRow_) {
    MakeRow(done_++);
  }
}

void RowResampler::MakeRow(int y) {
  // Down the held rows first, over whole rows at a time, then
  // across that row of sums.
  const int count = down_->count[std::size_t(y)];
  for (int k = 0; k < count; ++k) {
    heldRows_[std::size_t(k)] = held_.data() + std::size_t((down_->first[std::size_t(y)] + k) % down_->stride) * rowValues_;
  }
  SumDown(heldRows_.data(), down_->of(y), count, rowValues_, sums_.data());
  FilterRow(sums_, *across_, left_, result_.scanLine(y));
  if (alpha_) KeepUnderAlpha(result_.scanLine(y), result_.width());
}

QImage RowResampler::Take() { return done_ == result_.height() ? std::move(result_) : QImage(); }

QImage ResamplePicture(const QImage& given, const QRectF& from, QSize size) {
  if (given.isNull() || from.isEmpty() || size.isEmpty()) return QImage();
  const bool alpha = given.hasAlphaChannel();
  const QImage::Format format = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  RowResampler resampler(given.size(), alpha, from, size);
  if (given.format() == format) {
    for (int y = 0; y < resampler.endRow(); ++y) resampler.Add(given.constScanLine(y));
    return resampler.Take();
  }
  // A picture in another format (16 bits a channel, say) is converted a
  // band of rows at a time, never held a second time whole.
  for (int top = 0; top < resampler.endRow(); top += kConvertedRows) {
    const QImage band = given.copy(0, top, given.width(), std::min(kConvertedRows, given.height() - top)).convertToFormat(format);
    for (int y = 0; y < band.height(); ++y) resampler.Add(band.constScanLine(y));
  }
  return resampler.Take();
}

}  // namespace hiyomi
