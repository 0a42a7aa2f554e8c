#include "page/picture_cache.h"

#include <gtest/gtest.h>

#include <QImage>

namespace hiyomi {
namespace {

DecodedPicture Picture(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::gray);
  return DecodedPicture{image, QPoint(0, 0), size, {}};
}

const FileStamp kFile{1, 2, 300, 4, 5};

TEST(PictureCache, FindsAPictureByFileStateAndPlace) {
  PictureCache cache;
  cache.BeginComposition();
  const DecodedPicture small = Picture(QSize(40, 30));
  cache.Insert(kFile, std::vector{QPoint(0, 0)}, small);

  const auto found = cache.Find(kFile, std::vector{QPoint(100, 200)});  // lands whole either way
  ASSERT_TRUE(found);
  EXPECT_EQ(found->picture.cacheKey(), small.picture.cacheKey());

  FileStamp changed = kFile;
  changed.modifiedNs += 1;
  EXPECT_FALSE(cache.Find(changed, std::vector{QPoint(0, 0)}));
  changed = kFile;
  changed.changedNs += 1;
  EXPECT_FALSE(cache.Find(changed, std::vector{QPoint(0, 0)}));
}

TEST(PictureCache, PartsOfALargePictureByRegion) {
  PictureCache cache;
  cache.BeginComposition();
  DecodedPicture part = Picture(QSize(455, 465));
  part.fullSize = QSize(2000, 2000);
  cache.Insert(kFile, std::vector{QPoint(0, 0)}, part);
  EXPECT_TRUE(cache.Find(kFile, std::vector{QPoint(0, 0)}));
  EXPECT_FALSE(cache.Find(kFile, std::vector{QPoint(-10, 0)}));
  EXPECT_FALSE(cache.Find(kFile, std::nullopt));
}

TEST(PictureCache, DropsWhatTheLatestCompositionDidNotUse) {
  PictureCache cache;
  const FileStamp other{9, 9, 9, 9, 9};
  cache.BeginComposition();
  cache.Insert(kFile, std::nullopt, Picture(QSize(4, 4)));
  cache.Insert(other, std::nullopt, Picture(QSize(4, 4)));
  EXPECT_EQ(cache.size(), 2u);

  cache.BeginComposition();
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_TRUE(cache.Find(kFile, std::nullopt));

  cache.BeginComposition();
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_TRUE(cache.Find(kFile, std::nullopt));
  EXPECT_FALSE(cache.Find(other, std::nullopt));
}

}  // namespace
}  // namespace hiyomi
