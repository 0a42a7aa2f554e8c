/*
 * Checks that pictures with a colour profile decode to sRGB values and that the others keep their
 * pixels. The profiles are made with lcms and put into encoded files, by hand for JPEG and through
 * Qt for the other formats. The files then go through DecodePictureFor, and the middle pixel of a
 * flat colour is compared with the expected one. The last two tests call ConvertToSrgb without a
 * file, so a failure there points at the conversion and not at the reading.
 */
#include "page/picture_colour.h"

#include <gtest/gtest.h>

#include <lcms2.h>

#include <QColorSpace>
#include <QImage>

#include <initializer_list>
#include <string>

#include "page/picture_decode.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

// ICC profiles made by lcms from their published primaries, white D65.
QByteArray SavedProfile(cmsHPROFILE profile) {
  // The first call, with a null buffer, only reports the size; the second fills the bytes. The
  // function takes over the profile and closes it, so a caller must not use the handle again.
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  QByteArray bytes(static_cast<qsizetype>(size), '\0');
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

QByteArray RgbProfile(const cmsCIExyYTRIPLE& primaries, cmsToneCurve* curve) {
  const cmsCIExyY d65{0.3127, 0.3290, 1.0};
  cmsToneCurve* curves[3] = {curve, curve, curve};
  const QByteArray bytes = SavedProfile(cmsCreateRGBProfile(&d65, &primaries, curves));
  // One curve serves all three channels, so it is freed once, after the profile has been saved.
  // The caller gives it up with the call.
  cmsFreeToneCurve(curve);
  return bytes;
}

QByteArray AdobeRgb() {
  return RgbProfile({{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}}, cmsBuildGamma(nullptr, 563.0 / 256.0));
}

QByteArray DisplayP3() {
  // The parameters g, a, b, c, d of lcms's curve type 4: (a x + b)^g from x = d upwards, c x below
  // it.
  const cmsFloat64Number srgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  return RgbProfile({{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}},
                    cmsBuildParametricToneCurve(nullptr, 4, srgbCurve));
}

QByteArray Srgb() { return SavedProfile(cmsCreate_sRGBProfile()); }

// A JPEG carrying the profile in `pieces` APP2 markers after its start
// marker, as cameras split a profile larger than one marker holds.
QByteArray JpegWithProfile(const QImage& image, const QByteArray& profile, int pieces) {
  const QByteArray jpeg = test::EncodedPicture(image, "JPEG");
  QByteArray markers;
  // Rounded up, so that the pieces hold every byte: 550 bytes in 3 pieces give 184, 184 and 182,
  // since mid() stops at the end.
  const qsizetype piece = (profile.size() + pieces - 1) / pieces;
  for (int k = 0; k < pieces; ++k) {
    // The 12 takes in the zero byte after the 11 letters. The piece's number, counted from 1, and
    // the number of pieces have one byte each, so `pieces` may be 255 at most.
    const QByteArray data = QByteArray("ICC_PROFILE", 12) + char(k + 1) + char(pieces) + profile.mid(k * piece, piece);
    // Counts its own two bytes but not the marker: a piece of 184 bytes gives 12 + 2 + 184 + 2 =
    // 200.
    const int length = static_cast<int>(data.size()) + 2;
    markers += QByteArray("\xFF\xE2", 2) + char(length >> 8) + char(length & 0xFF) + data;
  }
  return jpeg.left(2) + markers + jpeg.mid(2);
}

// A picture of the format carrying the profile, as Qt's writers embed it.
QByteArray TaggedPicture(const QImage& image, const QByteArray& profile, const char* format) {
  if (std::string(format) == "JPEG") return JpegWithProfile(image, profile, 1);
  QImage tagged = image;
  tagged.setColorSpace(QColorSpace::fromIccProfile(profile));
  EXPECT_TRUE(tagged.colorSpace().isValid());
  return test::EncodedPicture(tagged, format);
}

// A PNG with the gAMA (1/2.2) and cHRM (sRGB's) chunks by which libpng and
// ImageMagick say sRGB to readers that know no sRGB chunk.
QByteArray PngWithSrgbGammaChunks(const QImage& image) {
  const auto crc = [](const QByteArray& bytes) {
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes) {
      c ^= static_cast<unsigned char>(byte);
      // 0 - 1 wraps to all ones, so the polynomial is applied only when the lowest bit is set.
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
  };
  const auto chunk = [&crc](const char* type, std::initializer_list<quint32> values) {
    QByteArray data(type);
    for (const quint32 v : values) data += QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
    // The length covers the values alone, 4 bytes for gAMA and 32 for cHRM, while the checksum
    // also covers the type.
    const quint32 length = static_cast<quint32>(data.size() - 4), sum = crc(data);
    return QByteArray(1, char(length >> 24)) + char(length >> 16) + char(length >> 8) + char(length) + data +
           char(sum >> 24) + char(sum >> 16) + char(sum >> 8) + char(sum);
  };
  const QByteArray png = test::EncodedPicture(image, "PNG");
  // The signature, then the header chunk of 4 + 4 + 13 + 4 bytes. The new chunks must stand ahead
  // of the image data.
  constexpr int kAfterHeader = 8 + 25;
  // Both chunks store their numbers times 100000, so 1/2.2 becomes 45455 and the white point's x
  // of 0.3127 becomes 31270.
  return png.left(kAfterHeader) + chunk("gAMA", {45455}) +
         chunk("cHRM", {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000}) + png.mid(kAfterHeader);
}

QImage Flat(QRgb colour) {
  QImage image(48, 32, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

QRgb Middle(const QByteArray& bytes, const PictureNeed& need) {
  const PictureDecodeResult decoded = DecodePictureFor(bytes, need);
  EXPECT_TRUE(decoded.picture) << decoded.error;
  // 0 is black, far from the colours expected, so the caller's comparison fails as well.
  if (!decoded.picture) return 0;
  const QImage& picture = decoded.picture->picture;
  return picture.pixel(picture.width() / 2, picture.height() / 2);
}

// A need with a small box and its own resolution, so that colours are also checked on pictures
// that are fitted and not just read at their own size.
PictureNeed ForPrintBox() { return PictureNeed{std::vector{QPoint(3, 5)}, PictureFit::Cover, QSize(7, 5), 300}; }

// Flat colours whose sRGB values follow from the colour spaces' published
// matrices; untreated, each channel stands up to 21 off.
struct TaggedCase {
  const char* space;
  // A function and not the bytes, so the profile is made while the test runs and not during static
  // initialisation.
  QByteArray (*profile)();
  QRgb stored;
  QRgb srgb;
};
const TaggedCase kTagged[] = {
    {"Adobe RGB", AdobeRgb, qRgb(120, 160, 80), qRgb(99, 161, 73)},
    {"Display P3", DisplayP3, qRgb(200, 80, 60), qRgb(216, 69, 50)},
};

TEST(PictureColour, TaggedPicturesDecodeToTheirSrgbColours) {
  for (const TaggedCase& c : kTagged) {
    for (const char* format : {"JPEG", "PNG", "TIFF", "WEBP"}) {
      const QByteArray bytes = TaggedPicture(Flat(c.stored), c.profile(), format);
      for (const PictureNeed& need : {OwnSizeNeed(std::nullopt), ForPrintBox()}) {
        const QRgb got = Middle(bytes, need);
        // A tolerance of 3 leaves room for lossy formats, yet an unconverted picture fails: its
        // red is off by 21 for Adobe RGB and by 16 for Display P3.
        EXPECT_TRUE(test::CloseColors(got, c.srgb, 3))
            << c.space << " " << format << " at " << need.dpi << " dpi: " << std::hex << got << " for " << c.srgb;
      }
    }
  }
}

TEST(PictureColour, AProfileInSeveralJpegMarkersIsReadWhole) {
  // A reader that stopped at the first marker would hold only a third of the profile.
  const QByteArray bytes = JpegWithProfile(Flat(qRgb(120, 160, 80)), AdobeRgb(), 3);
  EXPECT_TRUE(test::CloseColors(Middle(bytes, OwnSizeNeed(std::nullopt)), qRgb(99, 161, 73), 3));
}

// The pixels alone, without the colour space a reader may record.
QImage Untagged(const QImage& image) {
  QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  // Replaces the tag alone; the pixel values are not converted.
  pixels.setColorSpace(QColorSpace());
  return pixels;
}

// Pictures that declare no colour space other than sRGB, or one that
// cannot be used, keep the pixels their reader gives, byte for byte.
TEST(PictureColour, SrgbAndUntaggedPicturesKeepTheirBytes) {
  const QImage pattern = test::PatternImage(40, 30);
  QImage srgbTagged = pattern;
  srgbTagged.setColorSpace(QColorSpace(QColorSpace::SRgb));
  const struct {
    const char* name;
    QByteArray bytes;
    const char* format;
  } cases[] = {
      {"untagged PNG", test::EncodedPicture(pattern, "PNG"), "PNG"},
      {"PNG tagged sRGB", test::EncodedPicture(srgbTagged, "PNG"), "PNG"},
      {"PNG with sRGB's gamma and chromaticities", PngWithSrgbGammaChunks(pattern), "PNG"},
      {"untagged JPEG", test::EncodedPicture(pattern, "JPEG"), "JPEG"},
      {"JPEG with an sRGB profile", JpegWithProfile(pattern, Srgb(), 1), "JPEG"},
      {"JPEG with a broken profile", JpegWithProfile(pattern, "not an ICC profile at all", 1), "JPEG"},
  };
  for (const auto& c : cases) {
    // JPEG changes pixels by itself, so the reference is the same pattern encoded in the same
    // format and read by Qt, not the pattern.
    const QImage expected = Untagged(QImage::fromData(test::EncodedPicture(pattern, c.format)));
    const PictureDecodeResult decoded = DecodePictureFor(c.bytes, OwnSizeNeed(std::nullopt));
    ASSERT_TRUE(decoded.picture) << c.name << ": " << decoded.error;
    EXPECT_EQ(Untagged(decoded.picture->picture), expected) << c.name;
  }
}

TEST(PictureColour, ConversionKeepsAlphaAndConvertsColour) {
  QImage picture(4, 2, QImage::Format_ARGB32);
  picture.fill(qRgba(120, 160, 80, 255));
  // Premultiplying turns this pixel's channels to 0, so only its alpha is checked; the colour is
  // checked on an opaque pixel.
  picture.setPixel(0, 0, qRgba(120, 160, 80, 0));
  const QImage converted =
      ConvertToSrgb(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied), AdobeRgb());
  ASSERT_EQ(converted.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(qAlpha(converted.pixel(0, 0)), 0);
  EXPECT_TRUE(test::CloseColors(converted.pixel(1, 1), qRgb(99, 161, 73), 1));
}

TEST(PictureColour, NumbersOfAColourSpaceMakeItsProfile) {
  // The x and y of red, green, blue and white, in this order. They are the numbers of DisplayP3()
  // above, so the same stored colour must give the same result.
  const QByteArray p3 = MakeRgbProfile({0.680, 0.320, 0.265, 0.690, 0.150, 0.060, 0.3127, 0.3290});
  ASSERT_FALSE(p3.isEmpty());
  EXPECT_TRUE(test::CloseColors(ConvertToSrgb(Flat(qRgb(200, 80, 60)), p3).pixel(0, 0), qRgb(216, 69, 50), 1));
  // Converting from sRGB's own profile must leave the picture exactly equal, with no tolerance.
  EXPECT_EQ(ConvertToSrgb(Flat(qRgb(200, 80, 60)), SrgbIccProfile()), Flat(qRgb(200, 80, 60)));
}

}  // namespace
}  // namespace hiyomi
