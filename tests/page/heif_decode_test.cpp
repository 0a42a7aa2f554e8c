#include "page/heif_decode.h"

#include <gtest/gtest.h>

#include <libheif/heif.h>

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStringList>

#include <cstdint>
#include <string>
#include <utility>

#include "page/compose.h"
#include "page/heif_boxes.h"
#include "page/picture_decode.h"
#include "made_grid_heic.h"
#include "made_heic.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

// The whole picture as its rows give it, with its colour profile, or why
// the file gives none.
struct HeifPicture {
  QImage picture;
  QByteArray iccProfile;
  std::string error;
};

HeifPicture DecodeHeif(const QByteArray& bytes) {
  const HeifPictureRows decoded = DecodeHeifRows(bytes);
  if (!decoded.rows) return {QImage(), {}, decoded.error};
  const QImage picture = decoded.rows->ReadPart(QRect(QPoint(0, 0), decoded.rows->size()));
  return {picture, decoded.rows->iccProfile(), decoded.rows->error()};
}

constexpr QRgb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;

// Blue left half and red right half, with a green band along the top.
QImage SidewaysPhoto(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, width / 2, height, Qt::blue);
  painter.fillRect(width / 2, 0, width - width / 2, height, Qt::red);
  painter.fillRect(0, 0, width, height / 5, Qt::green);
  return image;
}

// A HEIC file made by libheif's command-line encoder from a PNG, with its
// options.
QByteArray EncodeWithHeifEnc(const test::PictureFolder& folder, const QImage& image, const QStringList& options = {}) {
  const std::string png = folder.Save("source.png", image);
  const std::string heic = folder.path("photo.heic");
  QProcess encoder;
  encoder.start("heif-enc",
                QStringList{"-q", "95"} + options + QStringList{"-o", QString::fromStdString(heic), QString::fromStdString(png)});
  EXPECT_TRUE(encoder.waitForFinished(60000));
  EXPECT_EQ(encoder.exitCode(), 0) << encoder.readAllStandardError().toStdString();
  QFile file(QString::fromStdString(heic));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}


// A HEIC file as a phone held on its side writes it: the sensor's picture
// stored as it is, an irot box that turns it a quarter clockwise, and an
// EXIF block whose orientation (6) says the same once more; with the
// colour space given by the numbers of an nclx box, when there are any.
QByteArray PhoneHeic(const QImage& stored, heif_color_profile_nclx* nclx = nullptr,
                     heif_compression_format format = heif_compression_HEVC) {
  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  EXPECT_EQ(heif_context_get_encoder_for_format(context, format, &encoder).code, heif_error_Ok);
  heif_encoder_set_lossy_quality(encoder, 95);

  heif_image* image = test::LibheifImage(stored);
  if (nclx != nullptr) heif_image_set_nclx_color_profile(image, nclx);

  heif_encoding_options* options = heif_encoding_options_alloc();
  options->image_orientation = heif_orientation_rotate_90_cw;
  // libheif leaves out the nclx box unless told otherwise.
  options->output_nclx_profile = nclx;
  options->macOS_compatibility_workaround_no_nclx_profile = nclx == nullptr ? 1 : 0;
  heif_image_handle* handle = nullptr;
  EXPECT_EQ(heif_context_encode_image(context, image, encoder, options, &handle).code, heif_error_Ok);
  const char exif[] = "\0\0\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0";
  heif_context_add_exif_metadata(context, handle, exif, sizeof exif - 1);

  QByteArray bytes;
  heif_writer writer{1, test::AppendTo};
  EXPECT_EQ(heif_context_write(context, &writer, &bytes).code, heif_error_Ok);
  heif_image_handle_release(handle);
  heif_encoding_options_free(options);
  heif_image_release(image);
  heif_encoder_release(encoder);
  heif_context_free(context);
  return bytes;
}

TEST(HeifDecode, DecodesWhatHeifEncWrites) {
  test::PictureFolder folder;
  const QByteArray heic = EncodeWithHeifEnc(folder, SidewaysPhoto(120, 80));
  ASSERT_TRUE(IsHeif(heic));
  EXPECT_EQ(HeifSize(heic), QSize(120, 80));
  const HeifPicture decoded = DecodeHeif(heic);
  ASSERT_FALSE(decoded.picture.isNull()) << decoded.error;
  EXPECT_EQ(decoded.picture.size(), QSize(120, 80));
  EXPECT_TRUE(test::CloseColors(decoded.picture.pixel(5, 4), kGreen, 48));
  EXPECT_TRUE(test::CloseColors(decoded.picture.pixel(20, 60), kBlue, 48));
  EXPECT_TRUE(test::CloseColors(decoded.picture.pixel(100, 60), kRed, 48));
}

// Every colour of a small range, so that any difference in rounding shows.
QImage ManyColours(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * y) % 256));
  }
  return image;
}

// The picture as libheif's own conversion to RGB gives it.
QImage LibheifRgb(const QByteArray& bytes) {
  heif_context* context = heif_context_alloc();
  heif_context_read_from_memory_without_copy(context, bytes.constData(), static_cast<size_t>(bytes.size()), nullptr);
  heif_image_handle* handle = nullptr;
  heif_context_get_primary_image_handle(context, &handle);
  heif_image* decoded = nullptr;
  QImage image;
  if (heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code ==
      heif_error_Ok) {
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    image = QImage(plane, heif_image_get_width(decoded, heif_channel_interleaved),
                   heif_image_get_height(decoded, heif_channel_interleaved), stride, QImage::Format_RGB888)
                .convertToFormat(QImage::Format_RGB32);
    heif_image_release(decoded);
  }
  heif_image_handle_release(handle);
  heif_context_free(context);
  return image;
}

// Pictures decoded by libde265 and turned into RGB row by row, whole or
// tile by tile, have the very pixels libheif gives, in each chroma layout,
// range and matrix, and each turn.
TEST(HeifDecode, PicturesTurnedIntoRgbRowByRowHaveLibheifsPixels) {
  test::PictureFolder folder;
  const QImage colours = ManyColours(96, 70);
  const QImage large = ManyColours(1700, 1200);
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"heif-enc, 4:2:0", EncodeWithHeifEnc(folder, colours)},
      {"heif-enc, 4:4:4", EncodeWithHeifEnc(folder, colours, {"-p", "chroma=444"})},
      {"heif-enc, 4:2:2", EncodeWithHeifEnc(folder, colours, {"-p", "chroma=422"})},
      {"heif-enc, limited range", EncodeWithHeifEnc(folder, colours, {"--full_range_flag=0"})},
      {"heif-enc, BT.709", EncodeWithHeifEnc(folder, colours, {"--matrix_coefficients=1"})},
      {"a phone's photo turned a quarter clockwise", PhoneHeic(colours)},
      {"a grid of 64-pixel tiles cut to 96 x 70", test::GridHeic(colours, 64)},
      {"a grid of one tile", test::GridHeic(colours, 128)},
      {"a grid turned a quarter anticlockwise", test::GridHeic(colours, 64, 1)},
      {"a grid turned upside down", test::GridHeic(colours, 64, 2)},
      {"a grid turned a quarter clockwise", test::GridHeic(colours, 64, 3)},
      {"heif-enc, 2 megapixels, decoded on threads", EncodeWithHeifEnc(folder, large)},
      {"a grid of 2 megapixels, decoded on threads", test::GridHeic(large, 512)},
  };
  for (const auto& c : cases) {
    const auto decoded = DecodePicture(c.bytes, std::nullopt);
    ASSERT_TRUE(decoded) << c.name;
    const QImage expected = LibheifRgb(c.bytes);
    ASSERT_EQ(decoded->picture.size(), expected.size()) << c.name;
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
      for (int x = 0; x < expected.width(); ++x) differing += decoded->picture.pixel(x, y) != expected.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << c.name;
  }
}

// A grid's rows of tiles are decoded as its rows are read, and those above
// the part drawn not at all: a damaged tile there fails only the picture
// drawn whole.
TEST(HeifDecode, AGridDecodesOnlyTheTilesOfTheRowsDrawn) {
  const QByteArray bytes = test::GridHeic(ManyColours(200, 140), 64, 0, 1);
  HeifPictureRows below = DecodeHeifRows(bytes);
  ASSERT_TRUE(below.rows) << below.error;
  EXPECT_FALSE(below.rows->ReadPart(QRect(0, 64, 200, 76)).isNull()) << below.rows->error();

  HeifPictureRows whole = DecodeHeifRows(bytes);
  ASSERT_TRUE(whole.rows) << whole.error;
  EXPECT_TRUE(whole.rows->ReadPart(QRect(0, 0, 200, 140)).isNull());
  EXPECT_EQ(whole.rows->error(), "cannot read the HEIF picture");
}

TEST(HeifDecode, APhonesTurnedPhotoStandsUprightOnce) {
  const QByteArray heic = PhoneHeic(SidewaysPhoto(160, 96));
  ASSERT_TRUE(IsHeif(heic));
  // Turned a quarter clockwise: the stored top (green) is now on the
  // right, the stored left (blue) at the top.
  const auto decoded = DecodePicture(heic, std::nullopt);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->fullSize, QSize(96, 160));
  const QImage& p = decoded->picture;
  EXPECT_TRUE(test::CloseColors(p.pixel(90, 80), kGreen, 48));
  EXPECT_TRUE(test::CloseColors(p.pixel(30, 20), kBlue, 48));
  EXPECT_TRUE(test::CloseColors(p.pixel(30, 140), kRed, 48));
}

TEST(HeifDecode, HeicPhotosFillTheMonthBox) {
  test::PictureFolder folder;
  const std::string path = folder.Write("phone.heic", PhoneHeic(SidewaysPhoto(400, 240)));
  LayoutSettings settings = test::GridSettings();
  settings.month.pict = path;
  settings.month.width = 200;
  settings.month.height = 100;
  settings.month.fit = 1;
  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2027, 5, nullptr, 300));
  const PictureSlot& slot = page.pictureSlots[MonthSlot];
  ASSERT_TRUE(slot.loaded()) << slot.failure;
  // Upright 240 x 400: the middle 240 x 120 band, at 300 dpi 240 x 120.
  EXPECT_EQ(slot.ownSize(), QSize(240, 400));
  EXPECT_EQ(page.monthBox.source, QRect(0, 140, 240, 120));
  EXPECT_EQ(slot.picture.size(), QSize(240, 120));
}

// Phones write Display P3 as numbers: its primaries with sRGB's curve.
TEST(HeifDecode, ColoursToldByNumbersAreConvertedToSrgb) {
  heif_color_profile_nclx* p3 = heif_nclx_color_profile_alloc();
  heif_nclx_color_profile_set_color_primaries(p3, heif_color_primaries_SMPTE_EG_432_1);
  heif_nclx_color_profile_set_transfer_characteristics(p3, heif_transfer_characteristic_IEC_61966_2_1);
  heif_nclx_color_profile_set_matrix_coefficients(p3, heif_matrix_coefficients_ITU_R_BT_601_6);
  p3->full_range_flag = 1;
  const QByteArray displayP3 = PhoneHeic(test::SolidImage(64, 48, QColor(200, 80, 60)), p3);
  heif_nclx_color_profile_free(p3);
  const QByteArray plain = PhoneHeic(test::SolidImage(64, 48, QColor(200, 80, 60)));

  EXPECT_FALSE(DecodeHeif(displayP3).iccProfile.isEmpty());
  EXPECT_TRUE(DecodeHeif(plain).iccProfile.isEmpty());
  for (const auto& [bytes, srgb] : {std::pair{displayP3, qRgb(216, 69, 50)}, std::pair{plain, qRgb(200, 80, 60)}}) {
    const auto decoded = DecodePicture(bytes, std::nullopt);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(test::CloseColors(decoded->picture.pixel(24, 32), srgb, 4))
        << std::hex << decoded->picture.pixel(24, 32) << " for " << srgb;
  }
}

// Colour primaries of a number no standard gives are left alone, and what
// libheif read of them is released.
TEST(HeifDecode, ColoursToldByUnknownNumbersAreLeftAlone) {
  heif_color_profile_nclx* p3 = heif_nclx_color_profile_alloc();
  heif_nclx_color_profile_set_color_primaries(p3, heif_color_primaries_SMPTE_EG_432_1);
  QByteArray bytes = PhoneHeic(test::SolidImage(64, 48, QColor(200, 80, 60)), p3);
  heif_nclx_color_profile_free(p3);
  const qsizetype primaries = bytes.indexOf("colrnclx") + 8;
  ASSERT_GT(primaries, 8);
  bytes[primaries] = '\0';
  bytes[primaries + 1] = '\x82';

  const HeifPicture decoded = DecodeHeif(bytes);
  ASSERT_FALSE(decoded.picture.isNull()) << decoded.error;
  EXPECT_TRUE(decoded.iccProfile.isEmpty());
}

TEST(HeifDecode, OtherBytesAreNotHeif) {
  EXPECT_FALSE(IsHeif(QByteArray("\xFF\xD8\xFF\xE0", 4)));
  EXPECT_FALSE(IsHeif(QByteArray(64, '\0')));
  const QByteArray cut = QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24);
  ASSERT_TRUE(IsHeif(cut));
  EXPECT_FALSE(DecodeHeif(cut).error.empty());
  EXPECT_FALSE(DecodePictureFor(cut, OwnSizeNeed(std::nullopt)).picture);
}

// The sizes read from the headers that libheif's encoders write are the
// sizes they encoded; a coded picture without a header tells none.
TEST(HeifDecode, CodedSizesAreReadFromTheCodecsHeaders) {
  const QImage photo = SidewaysPhoto(160, 96);
  for (const heif_compression_format format : {heif_compression_HEVC, heif_compression_AV1}) {
    const QByteArray bytes = PhoneHeic(photo, nullptr, format);
    const HeifDeclared declared = ReadHeifDeclared(bytes);
    ASSERT_TRUE(declared.largest) << format;
    EXPECT_EQ(declared.largest->width, 160) << format;
    EXPECT_EQ(declared.largest->height, 96) << format;
    EXPECT_FALSE(declared.untold) << format;
    const auto decoded = DecodePicture(bytes, std::nullopt);
    ASSERT_TRUE(decoded) << format;
    EXPECT_EQ(decoded->fullSize, QSize(96, 160)) << format;
  }
  const QByteArray headless = test::CodedHeif("hvc1", "hvcC", test::HevcConfig({}), QByteArray(64, '\x11'), 512);
  EXPECT_FALSE(ReadHeifDeclared(headless).largest);
  EXPECT_TRUE(ReadHeifDeclared(headless).untold);
  EXPECT_FALSE(DecodePictureFor(headless, OwnSizeNeed(std::nullopt)).picture);
}

// The size a grid decodes to is judged, not the size its file states, and
// a file listing thousands of items is refused before libheif walks them.
TEST(HeifDecode, GridsLargerThanStatedAndFilesOfTooManyItemsAreRefused) {
  // Grids whose `iloc` gives the base offset 9 bytes, a size it cannot
  // have, or indexes its extents, which libheif does not read: libheif
  // finds their items elsewhere than the size judgement would.
  const QByteArray grid = test::GridHeic(ManyColours(96, 70), 64);
  QByteArray oddSizes = grid;
  oddSizes[grid.indexOf("iloc") + 9] = '\x92';
  QByteArray indexed = grid;
  indexed[grid.indexOf("iloc") + 9] = '\x08';
  // A grid of 30000 x 30000 whose data, cut to 6 of its 12 bytes, tells no
  // size to judge.
  QByteArray shortGrid = test::GridHeic(30000, 512, 0);
  const QByteArray gridExtent = test::Number(0, 4) + test::Number(12, 4);
  shortGrid.replace(shortGrid.indexOf(gridExtent), gridExtent.size(), test::Number(0, 4) + test::Number(6, 4));
  const struct {
    const char* name;
    QByteArray bytes;
    const char* reason;
  } cases[] = {
      {"30000 x 30000 grid behind 512 x 512", test::GridHeic(30000, 512, 0), "30000 x 30000"},
      {"10,000 thumbnails", test::GridHeic(512, 512, 10000), "too many items (10002, at most 1000)"},
      {"grid of the largest sides a file can state", test::GridHeic(0xFFFFFFFF, 512, 0), "2147483647 x 2147483647"},
      {"HEVC coded 30000 x 30000 behind 512 x 512",
       test::CodedHeif("hvc1", "hvcC", test::HevcConfig(test::HevcSps(30000, 30000)), QByteArray(64, '\x11'), 512),
       "30000 x 30000"},
      {"HEVC data whose own parameter set says 30000 x 28000",
       test::CodedHeif("hvc1", "hvcC", test::HevcConfig(test::HevcSps(512, 512)),
                       test::Number(static_cast<std::uint32_t>(test::HevcSps(30000, 28000).size()), 4) +
                           test::HevcSps(30000, 28000),
                       512),
       "30000 x 28000"},
      {"AV1 still picture header of 20000 x 20000 behind 512 x 512",
       test::CodedHeif("av01", "av1C", test::Av1Config(test::Av1SequenceHeader(20000, 20000, true)),
                       QByteArray(64, '\x11'), 512),
       "20000 x 20000"},
      {"AV1 data with a full sequence header of 20000 x 12000",
       test::CodedHeif("av01", "av1C", test::Av1Config({}), test::Av1SequenceHeader(20000, 12000, false), 512),
       "20000 x 12000"},
      {"iloc fields of sizes they cannot have", oddSizes, "item locations cannot be read"},
      {"iloc extents with indexes", indexed, "item locations cannot be read"},
      {"a grid whose size cannot be read", shortGrid, "item locations cannot be read"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(IsHeif(c.bytes)) << c.name;
    const PictureDecodeResult result = DecodePictureFor(c.bytes, OwnSizeNeed(std::nullopt));
    EXPECT_FALSE(result.picture) << c.name;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
  }
}

}  // namespace
}  // namespace hiyomi
