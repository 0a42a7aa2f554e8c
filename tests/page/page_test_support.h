#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <string>

#include "layout/layout_settings.h"

namespace hiyomi::test {

// A folder for picture files made by a test, removed afterwards.
class PictureFolder {
 public:
  PictureFolder();
  std::string path(const std::string& name) const;
  // Saves the image in the format of the name's suffix; returns its path.
  std::string Save(const std::string& name, const QImage& image, int quality = 100) const;
  std::string Write(const std::string& name, const QByteArray& bytes) const;

 private:
  QTemporaryDir dir_;
};

QImage SolidImage(int width, int height, const QColor& color);

// A picture whose every pixel differs from its neighbours, to see which part
// of it lands where.
QImage PatternImage(int width, int height);

// The image as the bytes of a file of the format (as Qt names it), at the
// best quality the format offers.
QByteArray EncodedPicture(const QImage& image, const char* format);

// JPEG bytes of the image with an EXIF orientation tag (1..8) after the
// start-of-image marker.
QByteArray JpegWithOrientation(const QImage& image, int orientation);

// JPEG bytes of the photo whose EXIF data holds an orientation tag (1..8)
// and, as the camera stores it, the thumbnail's bytes.
QByteArray JpegWithExifThumbnail(const QImage& photo, int orientation, const QByteArray& thumbnail);

// The image as JPEG bytes.
QByteArray JpegBytes(const QImage& image, int quality = 95);

// A layout with a 7-column grid of 60 x 50 cells at (10, 100), spaces ahead
// of day 1, and no texts or pictures.
LayoutSettings GridSettings();

// Whether two colours differ by at most `tolerance` in each channel.
bool CloseColors(QRgb a, QRgb b, int tolerance);

}  // namespace hiyomi::test
