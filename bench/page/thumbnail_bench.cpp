// Times the thumbnails of a folder of camera photos as the window's photo
// strip makes them: 300 JPEGs of 12 megapixels, each with the 160 x 120
// thumbnail a camera embeds in its EXIF data, every fourth one turned a
// quarter, made on 2 threads. Beside it, the same photos decoded at the
// thumbnail's size, which is what the thumbnails cost without the embedded
// ones. The photos are written into a temporary folder first, so they are
// read from the page cache.
//
//   thumbnail_bench [PHOTOS] [THREADS]      defaults: 300 2
//
// Goal: 300 thumbnails in under 3 s on 2 cores.

#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "page/picture_decode.h"
#include "page/picture_file.h"
#include "page/picture_thumbnail.h"

namespace {

constexpr QSize kPhotoSize(4000, 3000);
constexpr QSize kThumbnailSize(160, 120);
constexpr QSize kStripBox(96, 96);

QByteArray Jpeg(const QImage& image, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  writer.write(image);
  return bytes;
}

// A photo with a camera's noise over a gradient.
QImage CameraPhoto() {
  QImage photo(kPhotoSize, QImage::Format_RGB32);
  QLinearGradient gradient(0, 0, kPhotoSize.width(), kPhotoSize.height());
  gradient.setColorAt(0, QColor(0x33, 0x66, 0xcc));
  gradient.setColorAt(1, QColor(0xff, 0xcc, 0x66));
  QPainter(&photo).fillRect(photo.rect(), gradient);
  QRandomGenerator noise(7);
  for (int y = 0; y < photo.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < photo.width(); ++x) {
      const int n = static_cast<int>(noise.bounded(40u)) - 20;
      const QRgb p = line[x];
      line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255), qBound(0, qBlue(p) + n, 255));
    }
  }
  return photo;
}

void U16(QByteArray& out, int value) { out.append(char(value >> 8)).append(char(value & 0xFF)); }
void U32(QByteArray& out, qsizetype value) {
  U16(out, static_cast<int>(value >> 16));
  U16(out, static_cast<int>(value & 0xFFFF));
}

// The APP1 segment a camera writes: a big-endian TIFF structure whose first
// directory holds the orientation and the date taken, whose second holds
// the thumbnail's place and length, and the thumbnail.
QByteArray ExifSegment(int orientation, const QByteArray& thumbnail) {
  constexpr int kFirst = 8;
  constexpr int kSecond = kFirst + 2 + 2 * 12 + 4;
  constexpr int kDate = kSecond + 2 + 2 * 12 + 4;
  constexpr int kThumbnail = kDate + 20;
  QByteArray tiff("MM", 2);
  U16(tiff, 42);
  U32(tiff, kFirst);
  U16(tiff, 2);
  U16(tiff, 0x0112), U16(tiff, 3), U32(tiff, 1), U16(tiff, orientation), U16(tiff, 0);
  U16(tiff, 0x0132), U16(tiff, 2), U32(tiff, 20), U32(tiff, kDate);
  U32(tiff, kSecond);
  U16(tiff, 2);
  U16(tiff, 0x0201), U16(tiff, 4), U32(tiff, 1), U32(tiff, kThumbnail);
  U16(tiff, 0x0202), U16(tiff, 4), U32(tiff, 1), U32(tiff, thumbnail.size());
  U32(tiff, 0);
  tiff.append("2027:07:01 10:00:00", 20);
  tiff.append(thumbnail);
  QByteArray segment("\xFF\xE1", 2);
  U16(segment, static_cast<int>(tiff.size() + 8));
  return segment.append("Exif\0\0", 6).append(tiff);
}

std::vector<std::string> WritePhotos(const QString& folder, int count) {
  const QImage photo = CameraPhoto();
  const QByteArray jpeg = Jpeg(photo, 90);
  const QByteArray thumbnail = Jpeg(photo.scaled(kThumbnailSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 80);
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) {
    const QString path = QString("%1/IMG_%2.JPG").arg(folder).arg(i, 4, 10, QChar('0'));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(jpeg.left(2) + ExifSegment(i % 4 == 3 ? 6 : 1, thumbnail) + jpeg.mid(2));
    paths.push_back(path.toStdString());
  }
  std::printf("photos: %d JPEGs of %d x %d, %.1f MB each, thumbnails %d x %d\n", count, kPhotoSize.width(),
              kPhotoSize.height(), jpeg.size() / 1e6, kThumbnailSize.width(), kThumbnailSize.height());
  return paths;
}

// Runs work for every photo on the threads; the seconds it took and how
// many gave no picture.
double OnThreads(int threads, const std::vector<std::string>& paths, int& failed,
                 const std::function<bool(const std::string&)>& work) {
  std::atomic<int> next{0};
  std::atomic<int> failures{0};
  QElapsedTimer timer;
  timer.start();
  {
    std::vector<std::jthread> workers;
    for (int t = 0; t < threads; ++t) {
      workers.emplace_back([&] {
        for (int i = next++; i < static_cast<int>(paths.size()); i = next++) {
          if (!work(paths[i])) ++failures;
        }
      });
    }
  }
  failed = failures;
  return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 300;
  const int threads = argc > 2 ? std::atoi(argv[2]) : 2;
  QTemporaryDir folder;
  QElapsedTimer writing;
  writing.start();
  const std::vector<std::string> paths = WritePhotos(folder.path(), count);
  if (paths.empty()) {
    std::fprintf(stderr, "thumbnail_bench: cannot write the photos into %s\n", qPrintable(folder.path()));
    return 1;
  }
  std::printf("writing them took %.1f s\n\n", writing.nsecsElapsed() / 1e9);

  int failed = 0;
  const double embedded = OnThreads(threads, paths, failed, [](const std::string& path) {
    return !hiyomi::MakePictureThumbnail(path, kStripBox).image.isNull();
  });
  std::printf("thumbnails (%d x %d box), %d threads: %.2f s for %d, %.1f ms each, %d failed\n", kStripBox.width(),
              kStripBox.height(), threads, embedded, count, 1000 * embedded / count, failed);

  const double decoded = OnThreads(threads, paths, failed, [](const std::string& path) {
    hiyomi::PictureFileOpening opening = hiyomi::PictureFile::Open(path);
    if (!opening.file) return false;
    const hiyomi::PictureFileBytes read = opening.file->Read();
    const hiyomi::PictureNeed need{std::nullopt, hiyomi::PictureFit::Contain, kStripBox, 96};
    return read.bytes && hiyomi::DecodePictureFor(*read.bytes, need).picture.has_value();
  });
  std::printf("the photos decoded at that size instead, %d threads: %.2f s, %.1f ms each, %d failed\n", threads,
              decoded, 1000 * decoded / count, failed);
  return 0;
}
