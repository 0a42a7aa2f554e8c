/*
 * Checks a cache that keeps decoded pictures, by file stamp and place, from one composition to the
 * next. The first tests call Insert, Find and DropUnused directly, to settle when an entry is
 * found and when it is dropped. The later ones go through Take, which answers from what is held or
 * else reads and decodes the file. Their fixture counts the decodes and compares results with a
 * fresh decode, so a test fails when the cache decodes too often and also when it cuts out the
 * wrong pixels.
 */
#include "page/picture_cache.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <new>
#include <string>
#include <vector>

#include "page/month_page.h"
#include "page_test_support.h"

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
  // Equal cache keys mean that both images refer to the same pixel data, not to an equal copy.
  EXPECT_EQ(found->picture.cacheKey(), small.picture.cacheKey());

  FileStamp changed = kFile;
  changed.modifiedNs += 1;
  EXPECT_FALSE(cache.Find(changed, std::vector{QPoint(0, 0)}));
  // Starts from kFile again, so that a single field differs in each check.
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
  // At -10 the page needs columns 10 to 464 of the picture, but the held part ends at column 454.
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
  // The start of a composition keeps what the one before it used. This second composition then
  // uses kFile alone.
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_TRUE(cache.Find(kFile, std::nullopt));

  cache.BeginComposition();
  // The Find above counted as a use and kept kFile; the other entry went unused for a whole
  // composition and is dropped.
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_TRUE(cache.Find(kFile, std::nullopt));
  EXPECT_FALSE(cache.Find(other, std::nullopt));
}

TEST(PictureCache, DropUnusedLetsGoAtOnceOfWhatTheLatestCompositionDidNotUse) {
  PictureCache cache;
  const FileStamp other{9, 9, 9, 9, 9};
  // kFile is used by one composition, other by the one after it.
  for (const FileStamp& stamp : {kFile, other}) {
    cache.BeginComposition();
    cache.Insert(stamp, std::nullopt, Picture(QSize(4, 4)));
  }
  // Without this call kFile would stay until the next BeginComposition.
  cache.DropUnused();
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_FALSE(cache.Find(kFile, std::nullopt));
  // What the latest composition used stays for the next.
  cache.BeginComposition();
  EXPECT_TRUE(cache.Find(other, std::nullopt));
}

// A decoder that runs out of memory gives an error like any picture that
// cannot be read, and leaves nothing held.
TEST(PictureCache, ADecoderOutOfMemoryGivesAnError) {
  // The read below succeeds, so the error can come only from the decoder: Take has to catch the
  // exception and turn it into a result.
  PictureCache cache([](const PictureBytes&, const PictureNeed&) -> PictureDecodeResult { throw std::bad_alloc(); });
  cache.BeginComposition();
  const PictureNeed need = OwnSizeNeed(std::nullopt);
  const PictureDecodeResult taken = cache.Take(kFile, need, [] { return PictureFileBytes{QByteArray("bytes"), {}}; });
  EXPECT_FALSE(taken.picture);
  EXPECT_EQ(taken.error, "not enough memory to read the picture");
  EXPECT_EQ(cache.size(), 0u);
}

// A JPEG whose chroma is stored at half resolution, so that a part cut at
// an odd place must still match what the decoder gives for it.
QByteArray Jpeg(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(85);
  EXPECT_TRUE(writer.write(image));
  return bytes;
}

// A cache whose decoder counts its calls.
class MovingPicture : public testing::Test {
 protected:
  PictureCache MakeCache(std::int64_t windowPixels = kMovingWindowPixels) {
    // The decoder holds a pointer to the fixture, so a cache made here must not outlive the test.
    return PictureCache(
        [this](const PictureBytes& bytes, const PictureNeed& need) {
          ++decodes_;
          return DecodePictureFor(bytes, need);
        },
        windowPixels);
  }

  // The picture drawn from the origin, through the cache; it must be what
  // decoding the file afresh gives.
  void Take(PictureCache& cache, const FileStamp& stamp, const QByteArray& bytes, QPoint origin) {
    SCOPED_TRACE(testing::Message() << "origin " << origin.x() << ", " << origin.y());
    const PictureNeed need = OwnSizeNeed(std::vector{origin});
    const PictureDecodeResult taken = cache.Take(stamp, need, [&bytes] { return PictureFileBytes{bytes, {}}; });
    // Goes past the counting decoder, so that decodes_ counts the cache's work alone.
    const std::optional<DecodedPicture> fresh = DecodePictureFor(bytes, need).picture;
    ASSERT_TRUE(taken.picture);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(taken.picture->picture, fresh->picture);
    EXPECT_EQ(taken.picture->offset, fresh->offset);
    EXPECT_EQ(taken.picture->sourceSize, fresh->sourceSize);
    EXPECT_EQ(taken.picture->fullSize, fresh->fullSize);
    EXPECT_EQ(taken.picture->encoded.memory(), fresh->encoded.memory());
  }

  int decodes_ = 0;
};

TEST_F(MovingPicture, IsDecodedOnceMoreForAWindowAndThenCutFromIt) {
  const QImage pattern = test::PatternImage(1203, 901);
  const struct {
    const char* name;
    QByteArray bytes;
  } files[] = {
      {"plain", Jpeg(pattern)},
      {"turned a quarter by its orientation", test::JpegWithOrientation(pattern, 6)},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    PictureCache cache = MakeCache();
    // The counter belongs to the fixture, not to the cache, so it starts anew for each file.
    decodes_ = 0;
    cache.BeginComposition();
    Take(cache, kFile, file.bytes, QPoint(0, 0));
    EXPECT_EQ(decodes_, 1);
    cache.BeginComposition();
    Take(cache, kFile, file.bytes, QPoint(-1, 0));
    EXPECT_EQ(decodes_, 2);  // the whole picture, which is within the budget
    // All of these must be cut from the held picture. (-748, -436) brings the plain picture's last
    // pixel into the corner of the 455 x 465 page, since 1203 - 748 = 455 and 901 - 436 = 465.
    // (438, 0) leaves only a strip of 17 columns on the page.
    for (const QPoint origin : {QPoint(-17, -3), QPoint(-300, -201), QPoint(-748, -436), QPoint(120, 35),
                                QPoint(-884, -884), QPoint(0, 0), QPoint(438, 0)}) {
      cache.BeginComposition();
      Take(cache, kFile, file.bytes, origin);
    }
    EXPECT_EQ(decodes_, 2);
  }
}

TEST_F(MovingPicture, ALargePictureIsHeldAroundWhereItIsAndFollowedFurther) {
  const QByteArray bytes = Jpeg(test::PatternImage(2000, 1000));
  // The budget of 810,000 pixels cannot hold the picture's 2,000,000, so the window is the needed
  // part with a margin around it. A margin of 220 gives 895 x 905 = 809,975 pixels; 221 would
  // exceed the budget.
  PictureCache cache = MakeCache(900 * 900);
  cache.BeginComposition();
  Take(cache, kFile, bytes, QPoint(-700, -300));
  Take(cache, kFile, bytes, QPoint(-701, -300));  // a window from (481, 80) to (1376, 985)
  EXPECT_EQ(decodes_, 2);
  // The next two origins reach the window's opposite corners exactly: one part starts at (481,
  // 80), the other ends at 921 + 455 = 1376 and 520 + 465 = 985.
  Take(cache, kFile, bytes, QPoint(-481, -80));
  Take(cache, kFile, bytes, QPoint(-921, -520));
  EXPECT_EQ(decodes_, 2);
  Take(cache, kFile, bytes, QPoint(-1545, 0));  // beyond its right edge
  EXPECT_EQ(decodes_, 3);
  Take(cache, kFile, bytes, QPoint(-1500, -100));
  EXPECT_EQ(decodes_, 3);
  // All the calls belong to one composition, so BeginComposition dropped nothing: the first part
  // and the first window gave way to the newer window.
  EXPECT_EQ(cache.size(), 1u);  // the window alone
}

TEST_F(MovingPicture, OneWindowIsHeldAtATime) {
  const QByteArray first = Jpeg(test::PatternImage(900, 700));
  const QByteArray second = Jpeg(test::PatternImage(800, 800));
  const FileStamp other{9, 9, 9, 9, 9};
  PictureCache cache = MakeCache();
  cache.BeginComposition();
  Take(cache, kFile, first, QPoint(0, 0));
  Take(cache, kFile, first, QPoint(-20, 0));
  Take(cache, other, second, QPoint(0, 0));
  Take(cache, other, second, QPoint(-20, 0));
  // Two decodes for each file: one for the first part, one for the window when the picture moves.
  EXPECT_EQ(decodes_, 4);
  Take(cache, other, second, QPoint(-40, -10));
  EXPECT_EQ(decodes_, 4);
  // The second file's window has replaced the first file's, so this place has to be decoded again.
  Take(cache, kFile, first, QPoint(-40, -10));
  EXPECT_EQ(decodes_, 5);
}

TEST_F(MovingPicture, AFailedReadIsReportedAndAHeldPictureNeedsNoRead) {
  const QByteArray bytes = Jpeg(test::PatternImage(600, 600));
  PictureCache cache = MakeCache();
  cache.BeginComposition();
  const PictureNeed need = OwnSizeNeed(std::vector{QPoint(0, 0)});
  const PictureDecodeResult failed = cache.Take(kFile, need, [] { return PictureFileBytes{std::nullopt, "読めません"}; });
  EXPECT_FALSE(failed.picture);
  EXPECT_EQ(failed.error, "読めません");
  // A failed read ends the call before the decoder is reached.
  EXPECT_EQ(decodes_, 0);

  // The failure was not kept: the same stamp is read again and now gives a picture.
  Take(cache, kFile, bytes, QPoint(0, 0));
  int reads = 0;
  const PictureDecodeResult held = cache.Take(kFile, need, [&reads, &bytes] {
    ++reads;
    return PictureFileBytes{bytes, {}};
  });
  EXPECT_TRUE(held.picture);
  EXPECT_EQ(reads, 0);
}

TEST_F(MovingPicture, AScaledPictureIsDecodedForEachSize) {
  const QByteArray bytes = Jpeg(test::PatternImage(1200, 800));
  PictureCache cache = MakeCache();
  cache.BeginComposition();
  Take(cache, kFile, bytes, QPoint(0, 0));
  Take(cache, kFile, bytes, QPoint(-1, 0));  // the whole picture held at its own size
  const auto read = [&bytes] { return PictureFileBytes{bytes, {}}; };
  // Two decodes came before this loop. The picture held at its own size does not serve a scaled
  // need, so each of the two box sizes adds one.
  for (const QSize box : {QSize(300, 200), QSize(200, 200), QSize(300, 200)}) {
    const PictureNeed fitted{std::nullopt, PictureFit::Cover, box, kPageDpi};
    const PictureDecodeResult taken = cache.Take(kFile, fitted, read);
    ASSERT_TRUE(taken.picture);
    EXPECT_EQ(taken.picture->picture, DecodePictureFor(bytes, fitted).picture->picture);
  }
  EXPECT_EQ(decodes_, 4);  // the second 300 x 200 is held as decoded
}

}  // namespace
}  // namespace hiyomi
