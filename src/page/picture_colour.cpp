#include "picture_colour.h"

#include <QColorSpace>
#include <QtGlobal>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <lcms2.h>

namespace hiyomi {
namespace {

struct ProfileClose {
  void operator()(void* profile) const { cmsCloseProfile(profile); }
};
struct TransformDelete {
  void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
struct CurveFree {
  void operator()(cmsToneCurve* curve) const { cmsFreeToneCurve(curve); }
};
using Profile = std::unique_ptr<void, ProfileClose>;
using Transform = std::unique_ptr<void, TransformDelete>;
using Curve = std::unique_ptr<cmsToneCurve, CurveFree>;

// Four bytes a pixel in the order of QImage::Format_RGB32 and ARGB32; the
// fourth byte (alpha) is copied through.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr cmsUInt32Number kPixelLayout = TYPE_BGRA_8;
#else
constexpr cmsUInt32Number kPixelLayout = TYPE_ARGB_8;
#endif

bool SameColorants(cmsHPROFILE profile, cmsHPROFILE srgb) {
  constexpr double kTolerance = 0.003;
  for (const cmsTagSignature tag : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag}) {
    const auto* given = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, tag));
    const auto* own = static_cast<const cmsCIEXYZ*>(cmsReadTag(srgb, tag));
    if (given == nullptr || own == nullptr) return false;
    if (std::abs(given->X - own->X) > kTolerance || std::abs(given->Y - own->Y) > kTolerance ||
        std::abs(given->Z - own->Z) > kTolerance) {
      return false;
    }
  }
  return true;
}

bool GammaOf22(cmsHPROFILE profile) {
  for (const cmsTagSignature tag : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) {
    const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, tag));
    if (curve == nullptr || std::abs(cmsEstimateGamma(curve, 0.01) - 2.2) > 0.02) return false;
  }
  return true;
}

// sRGB's primaries with a gamma of 2.2: how the gAMA and cHRM chunks of
// PNG writers (libpng, ImageMagick) say sRGB to readers that know no sRGB
// chunk. The picture is meant as sRGB; taken at its word, its shadows
// would shift by a step or two.
bool SrgbStandIn(cmsHPROFILE profile, cmsHPROFILE srgb) {
  return SameColorants(profile, srgb) && GammaOf22(profile);
}

Transform ToSrgb(const QByteArray& iccProfile) {
  const Profile source(cmsOpenProfileFromMem(iccProfile.constData(), static_cast<cmsUInt32Number>(iccProfile.size())));
  if (!source || cmsGetColorSpace(source.get()) != cmsSigRgbData) return nullptr;
  const Profile srgb(cmsCreate_sRGBProfile());
  if (!srgb || SrgbStandIn(source.get(), srgb.get())) return nullptr;
  return Transform(cmsCreateTransform(source.get(), kPixelLayout, srgb.get(), kPixelLayout,
                                      INTENT_RELATIVE_COLORIMETRIC,
                                      cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_COPY_ALPHA));
}

// Whether the transform leaves every colour of a grid through the RGB cube
// (every grey, and each channel in steps of 17) as it is: the profile then
// describes sRGB, and the picture is kept byte for byte.
bool LeavesColoursAsTheyAre(cmsHTRANSFORM transform) {
  std::vector<std::uint32_t> colours;
  for (std::uint32_t grey = 0; grey < 256; ++grey) colours.push_back(qRgb(grey, grey, grey));
  for (std::uint32_t r = 0; r < 256; r += 17) {
    for (std::uint32_t g = 0; g < 256; g += 17) {
      for (std::uint32_t b = 0; b < 256; b += 17) colours.push_back(qRgb(r, g, b));
    }
  }
  std::vector<std::uint32_t> converted(colours.size());
  cmsDoTransform(transform, colours.data(), converted.data(), static_cast<cmsUInt32Number>(colours.size()));
  return converted == colours;
}

QImage Converted(const QImage& picture, cmsHTRANSFORM transform) {
  const bool alpha = picture.hasAlphaChannel();
  QImage straight = picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (straight.isNull()) return picture;
  straight.detach();
  cmsDoTransformLineStride(transform, straight.constBits(), straight.bits(),
                           static_cast<cmsUInt32Number>(straight.width()),
                           static_cast<cmsUInt32Number>(straight.height()),
                           static_cast<cmsUInt32Number>(straight.bytesPerLine()),
                           static_cast<cmsUInt32Number>(straight.bytesPerLine()), 0, 0);
  QImage result = alpha ? straight.convertToFormat(QImage::Format_ARGB32_Premultiplied) : straight;
  result.setColorSpace(QColorSpace(QColorSpace::SRgb));
  return result;
}

Curve SrgbToneCurve() {
  // Type 4 of the ICC parametric curves: Y = (aX + b)^g above d, cX below.
  const cmsFloat64Number srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  return Curve(cmsBuildParametricToneCurve(nullptr, 4, srgb));
}

QByteArray Saved(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  if (!cmsSaveProfileToMem(profile, nullptr, &size) || size == 0) return {};
  QByteArray bytes(static_cast<qsizetype>(size), '\0');
  if (!cmsSaveProfileToMem(profile, bytes.data(), &size)) return {};
  return bytes;
}

}  // namespace

QImage ConvertToSrgb(const QImage& picture, const QByteArray& iccProfile) {
  if (iccProfile.isEmpty() || picture.isNull()) return picture;
  const Transform transform = ToSrgb(iccProfile);
  if (!transform || LeavesColoursAsTheyAre(transform.get())) return picture;
  return Converted(picture, transform.get());
}

QByteArray DeclaredProfile(const QImage& decoded) {
  const QColorSpace space = decoded.colorSpace();
  if (!space.isValid() || space == QColorSpace(QColorSpace::SRgb)) return {};
  return space.iccProfile();
}

QByteArray SrgbIccProfile() {
  const Profile srgb(cmsCreate_sRGBProfile());
  if (!srgb) return {};
  cmsSetProfileVersion(srgb.get(), 2.1);
  return Saved(srgb.get());
}

QByteArray MakeRgbProfile(const Chromaticities& c) {
  const cmsCIExyY white{c.whiteX, c.whiteY, 1.0};
  const cmsCIExyYTRIPLE primaries{{c.redX, c.redY, 1.0}, {c.greenX, c.greenY, 1.0}, {c.blueX, c.blueY, 1.0}};
  const Curve tone = SrgbToneCurve();
  if (!tone) return {};
  cmsToneCurve* curves[3] = {tone.get(), tone.get(), tone.get()};
  const Profile profile(cmsCreateRGBProfile(&white, &primaries, curves));
  if (!profile) return {};
  return Saved(profile.get());
}

}  // namespace hiyomi
