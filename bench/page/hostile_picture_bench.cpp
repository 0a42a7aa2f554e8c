// Times the refusal of picture files made to keep a decoder busy or to make
// it allocate far more than the picture is worth: a JPEG of 120,000 empty
// comments, a progressive JPEG of 2,000 scans, a HEIC listing 10,000 items,
// a HEIC whose grid is 30000 x 30000 behind a stated 512 x 512, and a
// 1 GiB file that is no picture. Prints, for each, the time, the message
// and the process's peak memory so far.
//
//   hostile_picture_bench
//
// Goal: each refused in well under 2 s, the peak staying under 300 MB.

#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "page/compose.h"
#include "page/made_heic.h"
#include "page/picture_decode.h"

namespace {

QByteArray Jpeg(bool progressive) {
  QImage image(64, 48, QImage::Format_RGB32);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xFF));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(progressive);
  writer.write(image);
  return bytes;
}

long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

void Measure(const char* name, const std::function<std::string()>& run) {
  QElapsedTimer clock;
  clock.start();
  const std::string message = run();
  std::printf("%-36s %8.3f s  peak %4ld MB  %s\n", name, clock.nsecsElapsed() / 1e9, PeakMegabytes(),
              message.empty() ? "(drawn)" : message.c_str());
}

std::string Decode(const QByteArray& bytes) {
  return hiyomi::DecodePictureFor(bytes, hiyomi::OwnSizeNeed(std::nullopt)).error;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QByteArray baseline = Jpeg(false);
  const QByteArray progressive = Jpeg(true);

  QByteArray comments = baseline.left(2);
  comments += QByteArray("\xFF\xFE\x00\x02", 4).repeated(120000);
  comments += baseline.mid(2);
  Measure("JPEG, 120,000 empty comments", [&] { return Decode(comments); });

  const qsizetype scan = progressive.indexOf(QByteArray("\xFF\xDA", 2));
  const qsizetype end = progressive.lastIndexOf(QByteArray("\xFF\xD9", 2));
  const QByteArray scans = progressive.left(scan) + progressive.mid(scan, end - scan).repeated(200) + progressive.mid(end);
  Measure("progressive JPEG, some 2,000 scans", [&] { return Decode(scans); });

  Measure("HEIC listing 10,000 items", [] { return Decode(hiyomi::test::GridHeic(512, 512, 10000)); });
  Measure("HEIC grid 30000 x 30000 as 512 x 512", [] { return Decode(hiyomi::test::GridHeic(30000, 512, 0)); });
  Measure("HEIC of 3,000 x 65,535 empty extents", [] { return Decode(hiyomi::test::ExtentsWithoutFields(3000)); });

  QTemporaryDir folder;
  const std::string large = folder.filePath("large.jpg").toStdString();
  if (FILE* file = std::fopen(large.c_str(), "wb")) {
    std::fputs("not a picture\n", file);
    std::fclose(file);
  }
  if (::truncate(large.c_str(), off_t{1} << 30) != 0) return 1;
  Measure("1 GiB file that is no picture", [&] {
    hiyomi::PictureSlot slot;
    return hiyomi::LoadPicture(slot, large, hiyomi::OwnSizeNeed(std::nullopt), nullptr).error;
  });
  return 0;
}
