#include "print_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <cstdint>
#include <cstdio>

#include "output_file.h"
#include "page/compose.h"
#include "page/render.h"

namespace hiyomi {
namespace {

// The fastest zlib level: the print images are remade on every run.
constexpr int kPngQuality = 80;

}  // namespace

std::string PrintImageName(int month) {
  char name[32];
  std::snprintf(name, sizeof name, "Image%02d-print.png", month);
  return name;
}

QImage PrintImageMaker::Render(const LayoutSettings& settings, int year, int month) {
  ComposeMonthPage(page_, settings, year, month, &cache_, kPrintImageDpi);
  PlacePagePictures(page_, settings);
  return RenderMonthPage(page_, kPrintImageDpi);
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
