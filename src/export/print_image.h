#pragma once

#include <QImage>

#include <string>

#include "layout/file_replace.h"
#include "layout/layout_settings.h"
#include "page/month_page.h"
#include "page/picture_cache.h"

namespace hiyomi {

// The resolution of the images the print page prints.
constexpr int kPrintImageDpi = 300;

// "ImageNN-print.png", the print image of page NN (a month 1..12, or 0 for
// the cover) beside its BMP.
std::string PrintImageName(int month);

// Makes the print images of a run's months: each month composed as the
// screen page composes it (a picture that cannot be read leaves its box
// empty) and drawn at print resolution, texts at that resolution too. The
// image records its dpi.
class PrintImageMaker {
 public:
  QImage Render(const LayoutSettings& settings, int year, int month);
  // Renders the month and writes it as a PNG file beside path, to be
  // renamed over it by Commit.
  StagedFile Stage(const std::string& path, const LayoutSettings& settings, int year, int month);
  // Stage and its commit: replaces path whole.
  FileWriteResult Write(const std::string& path, const LayoutSettings& settings, int year, int month);

 private:
  MonthPage page_;
  PictureCache cache_;
};

}  // namespace hiyomi
