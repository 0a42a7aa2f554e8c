#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace hiyomi {

// The part `from` of a picture (in its pixels; its edges may fall between
// pixels) resampled to `size` pixels with a Lanczos-3 filter, which is
// widened by the reduction so that detail finer than the new pixels is
// smoothed away rather than folded into moiré, while edges stay sharp.
// Near the edges of `from` the pixels beyond it take part as they do in
// the whole picture; at the picture's own edges the filter is cut and its
// weights made whole again. The picture is RGB32 or premultiplied ARGB32,
// and so is the result; a null picture, an empty part or an empty size
// give a null image.
QImage ResamplePicture(const QImage& picture, const QRectF& from, QSize size);

// The same for a picture whose rows come one after another, as a decoder
// gives them: only the few rows the filter still reads are held, rather
// than the whole picture. For a picture of `input` pixels, RGB32 or, with
// `alpha`, premultiplied ARGB32; `from` and `size` as above, neither empty.
class RowResampler {
 public:
  RowResampler(QSize input, bool alpha, const QRectF& from, QSize size);
  ~RowResampler();
  RowResampler(const RowResampler&) = delete;
  RowResampler& operator=(const RowResampler&) = delete;

  // The rows the filter reads, [firstRow, endRow); rows before and after
  // may be added or left out.
  int firstRow() const;
  int endRow() const;

  // The picture's next row, from its top: input.width() pixels.
  void Add(const std::uint8_t* row);
  // Passes over the picture's next row, one before firstRow().
  void Pass() { ++nextRow_; }

  // The result, once every row up to endRow() has been added; null before,
  // or when there was no memory for it.
  QImage Take();

  struct Taps;

 private:
  void MakeRow(int y);

  bool alpha_;
  std::unique_ptr<Taps> across_;
  std::unique_ptr<Taps> down_;
  int left_;               // the first column the filter reads
  std::size_t rowValues_;   // the values (four a pixel) of a held row, from left_
  std::vector<float> held_;  // the rows still read, round and round
  std::vector<float> sums_;         // one output row added up down the held rows
  std::vector<const float*> heldRows_;  // the held rows an output row is made of, from its top
  QImage result_;
  int nextRow_ = 0;
  int done_ = 0;  // output rows made
};

}  // namespace hiyomi
