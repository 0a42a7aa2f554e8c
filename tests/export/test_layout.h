#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <filesystem>
#include <string>

#include "layout/layout_settings.h"

namespace hiyomi::testing {

// The colour of the month picture of month (1..12): twelve hues far apart.
inline QRgb MonthColour(int month) { return QColor::fromHsv((month - 1) * 30, 220, 230).rgb(); }

inline void SavePicture(const std::filesystem::path& path, int width, int height, QRgb colour) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(colour);
  picture.save(QString::fromStdString(path.string()));
}

// Makes folder a working folder with an Html folder and the pictures of a
// plain layout: a 455 x 300 month picture in its own colour for every month
// at the top, a grid of framed day cells with a heading below it. Pictures
// go by absolute paths, so the export does not depend on the current folder.
inline LayoutSettings MakeWorkingFolder(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "Html");
  std::filesystem::create_directories(folder / "pictures");
  for (int month = 1; month <= 12; ++month) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.png", month);
    SavePicture(folder / "pictures" / name, 455, 300, MonthColour(month));
  }
  SavePicture(folder / "pictures/weekday.png", 65, 24, qRgb(245, 245, 245));
  SavePicture(folder / "pictures/saturday.png", 65, 24, qRgb(220, 232, 255));
  SavePicture(folder / "pictures/sunday.png", 65, 24, qRgb(255, 222, 222));

  LayoutSettings settings;
  settings.month.left = 0;
  settings.month.top = 0;
  settings.month.width = 455;
  settings.month.height = 300;
  settings.month.pict = (folder / "pictures/%M.png").string();
  settings.day.font = "ＭＳ Ｐゴシック";
  settings.day.fontSize = 14;
  settings.day.text2 = 1;
  settings.day.pictBlack = (folder / "pictures/weekday.png").string();
  settings.day.pictRed = (folder / "pictures/saturday.png").string();
  settings.day.pictBlue = (folder / "pictures/sunday.png").string();
  settings.day.left = 0;
  settings.day.top = 316;
  settings.day.width = 65;
  settings.day.height = 24;
  settings.day.line = 1;
  settings.day.col = 7;
  settings.day.head = 1;
  settings.day.space = 1;
  settings.day.dateStr = 1;
  settings.year = 2007;
  return settings;
}

}  // namespace hiyomi::testing
