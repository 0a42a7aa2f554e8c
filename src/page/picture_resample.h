#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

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

}  // namespace hiyomi
