#pragma once

#include <QByteArray>
#include <QImage>

namespace hiyomi {

// Pictures are drawn in sRGB: the page, the PNG and the PDF declare it.

// The picture's pixels taken from the colour space of the ICC profile
// `iccProfile` into sRGB, by relative colorimetric intent with black point
// compensation: colours that sRGB holds keep their measured value, the few
// beyond it are clipped to its edge, and the profile's black lands on
// sRGB's black. The picture is RGB32 or premultiplied ARGB32; alpha is kept.
//
// The picture is returned as it is when it needs no conversion: no profile
// (an untagged picture is sRGB), a profile that describes sRGB or sRGB's
// primaries with a gamma of 2.2 (the stand-in for sRGB that PNG writers
// put in gAMA and cHRM chunks), and a profile that is not an RGB profile
// or that cannot be read, which is taken as sRGB as well, so the picture
// is still drawn.
QImage ConvertToSrgb(const QImage& picture, const QByteArray& iccProfile);

// The ICC profile that a picture decoded by Qt's readers (PNG, TIFF, WebP
// and the like) declares, from the colour space the reader gave it; empty
// when it declares none, or sRGB.
QByteArray DeclaredProfile(const QImage& decoded);

// An RGB matrix profile made from the chromaticities (x, y) of the three
// primaries and the white point, with sRGB's tone curve; for pictures that
// describe their colour space by numbers rather than a profile (the nclx
// box of a HEIF file, such as Display P3 from a phone). Empty when lcms
// cannot make it.
struct Chromaticities {
  double redX, redY, greenX, greenY, blueX, blueY, whiteX, whiteY;
};
QByteArray MakeRgbProfile(const Chromaticities& primaries);

// sRGB as the bytes of an ICC profile of version 2, which any reader of
// profiles takes (a PDF's output intent declares it); empty when lcms
// cannot make it.
QByteArray SrgbIccProfile();

}  // namespace hiyomi
