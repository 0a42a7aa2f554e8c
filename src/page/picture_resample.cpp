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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "huge_pages.h"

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

// The four values of a pixel, added up together.
using Pixel4 = float __attribute__((vector_size(16)));

// Read from anywhere in a row, aligned or not: the copy compiles to one
// unaligned load.
Pixel4 PixelAt(const float* values) {
  Pixel4 pixel;
  std::memcpy(&pixel, values, sizeof pixel);
  return pixel;
}

// A pixel's sums as bytes: cut to 0 .. 255 and rounded.
void StorePixel(Pixel4 sum, std::uint8_t* out) {
  sum = sum < 0.0f ? Pixel4{} : sum;
  sum = sum > 255.0f ? Pixel4{} + 255.0f : sum;
  sum += 0.5f;
#if defined(__SSE2__)
  const __m128i whole = _mm_cvttps_epi32(sum);
  const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(whole, whole), whole);
  const std::int32_t four = _mm_cvtsi128_si32(bytes);
  std::memcpy(out, &four, sizeof four);
#else
  for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>(sum[c]);
#endif
}

// A pixel's sum over its taps from `first` on, added in their order.
Pixel4 AddTaps(Pixel4 sum, const float* pixel, const float* weight, int first, int count) {
  for (int k = first; k < count; ++k) sum += PixelAt(pixel + std::size_t(k) * 4) * weight[k];
  return sum;
}

// One row of added-up columns filtered along its length into output
// pixels. Four output pixels are made side by side, each with a sum of its
// own added in the order of its taps, so that the processor works on the
// four at once rather than waiting for one sum's additions in turn.
void FilterRow(const std::vector<float>& sums, const RowResampler::Taps& across, int left, std::uint8_t* out) {
  const int outputs = static_cast<int>(across.first.size());
  const auto pixelOf = [&](int x) { return sums.data() + std::size_t(across.first[std::size_t(x)] - left) * 4; };
  const auto countOf = [&](int x) { return across.count[std::size_t(x)]; };
  int x = 0;
  for (; x + 4 <= outputs; x += 4) {
    const float* p0 = pixelOf(x);
    const float* p1 = pixelOf(x + 1);
    const float* p2 = pixelOf(x + 2);
    const float* p3 = pixelOf(x + 3);
    const float* w0 = across.of(x);
    const float* w1 = across.of(x + 1);
    const float* w2 = across.of(x + 2);
    const float* w3 = across.of(x + 3);
    const int shared = std::min({countOf(x), countOf(x + 1), countOf(x + 2), countOf(x + 3)});
    Pixel4 s0{}, s1{}, s2{}, s3{};
    for (int k = 0; k < shared; ++k) {
      const std::size_t at = std::size_t(k) * 4;
      s0 += PixelAt(p0 + at) * w0[k];
      s1 += PixelAt(p1 + at) * w1[k];
      s2 += PixelAt(p2 + at) * w2[k];
      s3 += PixelAt(p3 + at) * w3[k];
    }
    StorePixel(AddTaps(s0, p0, w0, shared, countOf(x)), out + std::size_t(x) * 4);
    StorePixel(AddTaps(s1, p1, w1, shared, countOf(x + 1)), out + std::size_t(x + 1) * 4);
    StorePixel(AddTaps(s2, p2, w2, shared, countOf(x + 2)), out + std::size_t(x + 2) * 4);
    StorePixel(AddTaps(s3, p3, w3, shared, countOf(x + 3)), out + std::size_t(x + 3) * 4);
  }
  for (; x < outputs; ++x) StorePixel(AddTaps(Pixel4{}, pixelOf(x), across.of(x), 0, countOf(x)), out + std::size_t(x) * 4);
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
// eight floats anywhere in a row, aligned or not, through copies that
// compile to unaligned loads and stores.
using Values8 = float __attribute__((vector_size(32)));

// Adds eight values of a row times the weight to the sum.
void AddTimes(Values8& sum, const float* values, const Values8& weight) {
  Values8 eight;
  std::memcpy(&eight, values, sizeof eight);
  sum += eight * weight;
}

void Store(float* values, const Values8& eight) { std::memcpy(values, &eight, sizeof eight); }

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
    Values8 a{}, b{}, c{}, d{};
    for (int k = 0; k < count; ++k) {
      const float* row = rows[k] + i;
      const Values8 w = Values8{} + weights[k];
      AddTimes(a, row, w);
      AddTimes(b, row + 8, w);
      AddTimes(c, row + 16, w);
      AddTimes(d, row + 24, w);
    }
    Store(out + i, a);
    Store(out + i + 8, b);
    Store(out + i + 16, c);
    Store(out + i + 24, d);
  }
  for (; i < values; ++i) {
    float sum = rows[0][i] * weights[0];
    for (int k = 1; k < count; ++k) sum += rows[k][i] * weights[k];
    out[i] = sum;
  }
}

// A row's bytes as floats: sixteen at a time where the processor has SSE2
// (every x86-64 one), widened to 16 and then 32 bits and converted.
void ToFloats(const std::uint8_t* from, std::size_t values, float* into) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= values; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    const __m128i low = _mm_unpacklo_epi8(bytes, zero);
    const __m128i high = _mm_unpackhi_epi8(bytes, zero);
    _mm_storeu_ps(into + i, _mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero)));
    _mm_storeu_ps(into + i + 4, _mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero)));
    _mm_storeu_ps(into + i + 8, _mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero)));
    _mm_storeu_ps(into + i + 12, _mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero)));
  }
#endif
  for (; i < values; ++i) into[i] = static_cast<float>(from[i]);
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
      result_(LargeImage(size, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32)) {}

RowResampler::~RowResampler() = default;

int RowResampler::firstRow() const { return down_->first.front(); }

int RowResampler::endRow() const { return down_->end(); }

void RowResampler::Add(const std::uint8_t* row) {
  const int y = nextRow_++;
  if (y < firstRow() || y >= endRow() || result_.isNull()) return;
  const std::uint8_t* from = row + std::size_t(left_) * 4;
  float* into = held_.data() + std::size_t(y % down_->stride) * rowValues_;
  ToFloats(from, rowValues_, into);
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
