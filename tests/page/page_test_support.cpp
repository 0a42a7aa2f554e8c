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
    static int argc = 1;
    static char name[] = "page_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QGuiApplication> app_;
};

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

QByteArray JpegWithOrientation(const QImage& image, int orientation) {
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(100);
  EXPECT_TRUE(writer.write(image));

  // APP1 "Exif": a big-endian TIFF header and one IFD with the orientation.
  const unsigned char tiff[] = {
      'M', 'M', 0x00, 0x2A, 0x00, 0x00, 0x00, 0x08,  // header, IFD at 8
      0x00, 0x01,                                      // one entry
      0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01,  // orientation, SHORT, count 1
      0x00, static_cast<unsigned char>(orientation), 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00,  // no next IFD
  };
  QByteArray app1("Exif", 4);
  app1.append('\0').append('\0');
  app1.append(reinterpret_cast<const char*>(tiff), sizeof tiff);
  const int length = static_cast<int>(app1.size()) + 2;
  QByteArray segment;
  segment.append(char(0xFF)).append(char(0xE1)).append(char(length >> 8)).append(char(length & 0xFF));
  segment.append(app1);
  return jpeg.left(2) + segment + jpeg.mid(2);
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
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace hiyomi::test
