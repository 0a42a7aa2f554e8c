// A preset's bytes loaded, a month composed with it and the page rendered:
// whatever the preset holds, this ends without harm. Picture paths are
// mapped onto a few small pictures (and one missing file), since a fuzzed
// path names nothing. The page is composed and rendered at a low
// resolution: every box, text and picture is placed and drawn as at any
// other, on a sixteenth of the pixels, and the pictures are small.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_application.h"
#include "layout/layout_settings.h"
#include "layout/preset_file.h"
#include "page/compose.h"
#include "page/month_page.h"
#include "page/render.h"

namespace {

constexpr int kDpi = 24;

std::vector<std::string>& Pictures() {
  static std::vector<std::string> pictures;
  return pictures;
}

void MakePictures() {
  static QTemporaryDir folder;
  const QString base = folder.path() + "/";
  const struct {
    const char* name;
    int width;
    int height;
    QColor colour;
  } kPictures[] = {{"cell.png", 15, 10, Qt::red}, {"month.jpg", 91, 40, Qt::blue}, {"tiny.bmp", 1, 1, Qt::green},
                   {"wide.gif", 180, 6, Qt::yellow}};
  for (const auto& picture : kPictures) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    image.fill(picture.colour);
    image.save(base + picture.name);
    Pictures().push_back((base + picture.name).toStdString());
  }
  Pictures().push_back((base + "missing.png").toStdString());
}

void MapPicture(std::string& path) {
  if (path.empty()) return;
  path = Pictures()[std::hash<std::string>()(path) % Pictures().size()];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hiyomi::fuzz::StartApplication();
  MakePictures();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int year = 1900 + data[0] * 31 % 8100;
  const int month = 1 + data[1] % 12;
  hiyomi::LayoutSettings settings;
  hiyomi::LoadPresetBytes(settings, std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
  MapPicture(settings.month.pict);
  for (std::string& path : settings.month.pictByMonth) MapPicture(path);
  for (std::string& path : settings.add.pict) MapPicture(path);
  MapPicture(settings.day.pictBlack);
  MapPicture(settings.day.pictRed);
  MapPicture(settings.day.pictBlue);

  hiyomi::MonthPage page;
  if (!hiyomi::ComposeMonthPage(page, settings, year, month, nullptr, kDpi)) return 0;
  hiyomi::RenderMonthPage(page, kDpi);
  return 0;
}
