/*
 * Moves a picture reader forward row by row, to copy out a rectangle or to feed a resampler. There
 * is no way back to an earlier row, so both need a reader from which nothing has been read. A
 * failed row ends either with a null image, the reason staying in the reader's error().
 */
#include "picture_rows.h"

#include <QRgb>

#include <cstring>
#include <utility>
#include <vector>

#include "picture_resample.h"
#include "layout/message_text.h"

namespace hiyomi {

void PictureRows::Describe(QSize size, bool alpha, QByteArray iccProfile) {
  size_ = size;
  alpha_ = alpha;
  iccProfile_ = std::move(iccProfile);
}

bool PictureRows::SkipRow() {
  skipped_.resize(std::size_t(size_.width()) * 4);
  return ReadRow(skipped_.data());
}

QImage PictureRows::ReadPart(const QRect& region) {
  QImage part(region.size(), format());
  std::vector<std::uint8_t> row(std::size_t(size_.width()) * 4);
  if (part.isNull() || row.empty()) {
    Fail(MessageText("Message", "not enough memory to read the picture"));
    return QImage();
  }
  for (int y = 0; y < region.top(); ++y) {
    if (!SkipRow()) return QImage();
  }
  // bottom() is the last row inside the region, hence <=: top 10 and height 5 copy rows 10 to 14.
  for (int y = region.top(); y <= region.bottom(); ++y) {
    if (!ReadRow(row.data())) return QImage();
    std::memcpy(part.scanLine(y - region.top()), row.data() + std::size_t(region.left()) * 4, std::size_t(region.width()) * 4);
  }
  return part;
}

QImage ResampleRows(PictureRows& rows, const QRectF& from, QSize size) {
  RowResampler resampler(rows.size(), rows.alpha(), from, size);
  std::vector<std::uint8_t> row(std::size_t(rows.size().width()) * 4);
  for (int y = 0; y < resampler.firstRow(); ++y) {
    if (!rows.SkipRow()) return QImage();
    // Keeps the resampler's row count level with the reader's, so the first row added is taken for
    // firstRow().
    resampler.Pass();
  }
  for (int y = resampler.firstRow(); y < resampler.endRow(); ++y) {
    if (!rows.ReadRow(row.data())) return QImage();
    resampler.Add(row.data());
  }
  QImage result = resampler.Take();
  // Every needed row has been added by now, so null means memory ran out.
  if (result.isNull()) rows.Fail(MessageText("Message", "not enough memory to read the picture"));
  return result;
}

void PremultiplyRow(std::uint8_t* row, int width) {
  for (int x = 0; x < width; ++x) {
    QRgb pixel;
    std::memcpy(&pixel, row + std::size_t(x) * 4, 4);
    pixel = qPremultiply(pixel);
    std::memcpy(row + std::size_t(x) * 4, &pixel, 4);
  }
}

}  // namespace hiyomi
