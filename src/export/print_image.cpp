#include "print_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "output_file.h"
#include "page/compose.h"
#include "page/render.h"

namespace hiyomi {
namespace {

constexpr double kPagePixelsPerInch = 96;
constexpr double kMetresPerInch = 0.0254;
// The fastest zlib level: the print images are remade on every run.
constexpr int kPngQuality = 80;

int PrintPixels(int pagePixels) { return static_cast<int>(std::lround(pagePixels * kPrintImageDpi / kPagePixelsPerInch)); }

}  // namespace

std::string PrintImageName(int month) {
  char name[32];
  std::snprintf(name, sizeof name, "Image%02d-print.png", month);
  return name;
}

QImage PrintImageMaker::Render(const LayoutSettings& settings, int year, int month) {
  ComposeMonthPage(page_, settings, year, month, &cache_);
  PlacePagePictures(page_, settings);

  QImage image(PrintPixels(kPageWidth), PrintPixels(kPageHeight), QImage::Format_RGB32);
  const int dotsPerMetre = static_cast<int>(std::lround(kPrintImageDpi / kMetresPerInch));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(image.width() / static_cast<double>(kPageWidth), image.height() / static_cast<double>(kPageHeight));
  PaintMonthPage(painter, page_);
  return image;
}

FileWriteResult PrintImageMaker::Write(const std::string& path, const LayoutSettings& settings, int year, int month) {
  const QImage image = Render(settings, year, month);
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(kPngQuality);
  if (!writer.write(image)) return {false, "PNG に変換できません: " + path};
  return ReplaceOutputFile(path, {{reinterpret_cast<const std::uint8_t*>(encoded.constData()),
                                   static_cast<std::size_t>(encoded.size())}});
}

}  // namespace hiyomi
