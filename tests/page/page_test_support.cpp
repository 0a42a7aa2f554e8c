/*
 * Starts the Qt application for the whole test program and makes the inputs the page tests share:
 * picture files in a temporary folder, images, encoded bytes and a base layout. The EXIF builders
 * work in layers: the image is encoded, a TIFF block is put together number by number, and
 * WithExif joins the two. Helpers that return a value check with EXPECT, since ASSERT needs a void
 * function, so they carry on after a failure.
 */
#include "page_test_support.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace hiyomi::test {
namespace {

// Fonts and image readers need the application object of a GUI program.
class GuiEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    // QGuiApplication keeps referring to argc and argv for as long as it lives, so they are static
    // and not locals of SetUp.
    static int argc = 1;
    static char name[] = "page_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  // Destroys the application while main still runs, and not among the static objects at exit.
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QGuiApplication> app_;
};

// Initialised before main, so the environment is registered before the tests start. googletest
// owns the object and deletes it.
[[maybe_unused]] testing::Environment* const kGui = testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

PictureFolder::PictureFolder() { EXPECT_TRUE(dir_.isValid()); }

std::string PictureFolder::path(const std::string& name) const {
  return dir_.filePath(QString::fromStdString(name)).toStdString();
}

std::string PictureFolder::Save(const std::string& name, const QImage& image, int quality) const {
  QImageWriter writer(QString::fromStdString(path(name)));
  writer.setQuality(quality);
  EXPECT_TRUE(writer.write(image)) << name << ": " << writer.errorString().toStdString();
  return path(name);
}

std::string PictureFolder::Write(const std::string& name, const QByteArray& bytes) const {
  QFile file(QString::fromStdString(path(name)));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  // The file is flushed and closed when it goes out of scope, so the returned path can be read at
  // once.
  file.write(bytes);
  return path(name);
}

QImage SolidImage(int width, int height, const QColor& color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

QImage PatternImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    // The values wrap at 256: pixel (52, 10) has red 260 - 256 = 4, green 30 and blue 520 - 512 =
    // 8. A step to the side always changes red, a step down always changes green.
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb((x * 5) & 255, (y * 3) & 255, (x * y) & 255));
  }
  return image;
}

QByteArray EncodedPicture(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format, 100)) << format;
  return bytes;
}

namespace {

// High byte first, as both JPEG lengths and the MM header below require: 0x0112 becomes 01 12.
void AppendU16(QByteArray& out, int value) { out.append(char(value >> 8)).append(char(value & 0xFF)); }

void AppendU32(QByteArray& out, qsizetype value) {
  AppendU16(out, static_cast<int>(value >> 16));
  AppendU16(out, static_cast<int>(value & 0xFFFF));
}

// The JPEG bytes with an APP1 segment after the start-of-image marker that
// holds the TIFF structure as EXIF data.
QByteArray WithExif(const QByteArray& jpeg, const QByteArray& tiff) {
  QByteArray segment("\xFF\xE1", 2);
  // The length counts its own 2 bytes and the 6 of the EXIF name, but not the marker. It has 16
  // bits, so the TIFF structure, thumbnail included, may take at most 65527 bytes.
  AppendU16(segment, static_cast<int>(tiff.size() + 8));
  segment.append("Exif\0\0", 6).append(tiff);
  return jpeg.left(2) + segment + jpeg.mid(2);
}

// A big-endian TIFF header and the first IFD, with the orientation, which
// the IFD at `next` follows.
QByteArray TiffWithOrientation(int orientation, int next) {
  QByteArray tiff("MM", 2);
  AppendU16(tiff, 42);
  AppendU32(tiff, 8);
  AppendU16(tiff, 1);
  // The short value fills the first two of the entry's four value bytes, and a zero fills the
  // rest. Header, count, entry and link make 8 + 2 + 12 + 4 = 26 bytes.
  AppendU16(tiff, 0x0112), AppendU16(tiff, 3), AppendU32(tiff, 1), AppendU16(tiff, orientation), AppendU16(tiff, 0);
  AppendU32(tiff, next);
  return tiff;
}

}  // namespace

QByteArray JpegBytes(const QImage& image, int quality) {
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  EXPECT_TRUE(writer.write(image));
  return jpeg;
}

QByteArray JpegWithOrientation(const QImage& image, int orientation) {
  return WithExif(JpegBytes(image, 100), TiffWithOrientation(orientation, 0));
}

QByteArray JpegWithExifThumbnail(const QImage& photo, int orientation, const QByteArray& thumbnail) {
  // The second IFD, after the first, holds the thumbnail's offset and
  // length; the thumbnail follows it.
  constexpr int kSecondIfd = 8 + 2 + 12 + 4;
  // Offsets count from the TIFF header. The second IFD starts at 26 and ends at 26 + 2 + 24 + 4 =
  // 56, where the thumbnail begins; another entry would move both it and this sum by 12.
  constexpr int kThumbnailAt = kSecondIfd + 2 + 2 * 12 + 4;
  QByteArray tiff = TiffWithOrientation(orientation, kSecondIfd);
  AppendU16(tiff, 2);
  AppendU16(tiff, 0x0201), AppendU16(tiff, 4), AppendU32(tiff, 1), AppendU32(tiff, kThumbnailAt);
  AppendU16(tiff, 0x0202), AppendU16(tiff, 4), AppendU32(tiff, 1), AppendU32(tiff, thumbnail.size());
  AppendU32(tiff, 0);
  return WithExif(JpegBytes(photo), tiff.append(thumbnail));
}

LayoutSettings GridSettings() {
  LayoutSettings settings;
  settings.day.col = 7;
  settings.day.space = 1;
  settings.day.left = 10;
  settings.day.top = 100;
  settings.day.width = 60;
  settings.day.height = 50;
  settings.day.fontSize = 12;
  settings.day.font = "ＭＳ Ｐゴシック";
  settings.day.text2 = 1;
  return settings;
}

bool CloseColors(QRgb a, QRgb b, int tolerance) {
  // The limit is inclusive and holds for each channel by itself; alpha is not compared.
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace hiyomi::test
