// Writes a picture as a HEIC photo the way phones write one: a grid of
// square tiles, each coded as an HEVC picture of its own, and turned
// QUARTER_TURNS quarters anticlockwise by an irot box (0 when not given).
// For the large pictures benchmark; run by hand.
//
//   make_grid_heic PICTURE TILE_SIDE OUT.heic [QUARTER_TURNS]

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <cstdlib>

#include "page/made_grid_heic.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: make_grid_heic PICTURE TILE_SIDE OUT.heic [QUARTER_TURNS]\n");
    return 2;
  }
  QImageReader::setAllocationLimit(0);
  const QImage picture(QString::fromLocal8Bit(argv[1]));
  const int tileSide = std::atoi(argv[2]);
  if (picture.isNull() || tileSide < 64) {
    std::fprintf(stderr, "cannot read %s, or the tile side is under 64\n", argv[1]);
    return 1;
  }
  const int quarterTurns = argc == 5 ? std::atoi(argv[4]) : 0;
  const QByteArray heic = hiyomi::test::GridHeic(picture, tileSide, quarterTurns);
  QFile out(QString::fromLocal8Bit(argv[3]));
  if (heic.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(heic) != heic.size() || !out.flush()) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
