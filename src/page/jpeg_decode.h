#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <string>

namespace hiyomi {

// A part of a JPEG picture as decoded, or why it could not be.
struct JpegDecodeResult {
  QImage image;            // RGB32; null when the bytes give no picture
  QRectF regionInImage;    // where the region asked for lies in `image`, in its pixels
  QByteArray iccProfile;   // the colour profile the file carries (APP2 markers); empty without
  std::string error;       // for the user; empty when decoded
};

// The scales the decoder may reduce a picture by as it decodes it: any of
// its own (n/8), which are fast but soft and let fine patterns fold into
// moiré, or only one half, which still keeps detail for a filter to reduce
// well, for print.
enum class JpegScales { Any, HalfOrWhole };

// Decodes region, in the picture's stored pixels (before any orientation
// is applied), at the smallest of the decoder's scales allowed that gives
// at least size pixels, so no larger than the output needs. At full scale
// the pixels are exactly those a whole decode gives; scaled down, the part
// is cut on the scaled pixels, so its edges may lie up to one scaled pixel
// outside region.
//
// A picture whose scan data ends before its last row is refused, even when
// an end marker follows the cut; a picture whose scan data is whole but
// lacks only the final end marker is decoded.
JpegDecodeResult DecodeJpegRegion(const QByteArray& bytes, const QRect& region, QSize size,
                                  JpegScales scales = JpegScales::Any);

// Takes the rows of a decoded part as they come, from its top (RGB32
// pixels, as many as the part is wide), told first the part's size and
// where the region asked for lies in it.
class JpegRowTaker {
 public:
  virtual ~JpegRowTaker() = default;
  // False when there is no memory to take the part.
  virtual bool Begin(QSize part, const QRectF& regionInImage) = 0;
  virtual void Take(const unsigned char* row) = 0;
};

// DecodeJpegRegion handing the part's rows to `taker` rather than keeping
// them in an image; the result holds no image.
JpegDecodeResult DecodeJpegRegionRows(const QByteArray& bytes, const QRect& region, QSize size, JpegScales scales,
                                      JpegRowTaker& taker);

// Why the scan data of a JPEG in any colour space, CMYK too, gives no
// whole picture (it ends before the last row, or the decoder refuses it);
// empty when it does. The rows are decoded at the smallest scale and
// dropped, for a picture that another reader draws.
std::string JpegScanDataProblem(const QByteArray& bytes);

// Whether the decoder above takes the bytes' colour space (YCbCr, RGB and
// greyscale pictures; CMYK ones are left to another reader).
bool JpegColoursSupported(const QByteArray& bytes);

}  // namespace hiyomi
