/*
 * Checks how CutHeldPart answers a decode request from a part of a picture that is already
 * decoded. Held builds such a part from a known pattern. The tests then compare the cut with the
 * same region copied straight from that pattern, or expect no result.
 */
#include "page/picture_cut.h"

#include <gtest/gtest.h>

#include "page_test_support.h"

namespace hiyomi {
namespace {

const QByteArray kBytes("file bytes");

// The part of a 1000 x 800 pattern at `region`, held at `size`.
DecodedPicture Held(const QRect& region, QSize size) {
  const QImage part = test::PatternImage(1000, 800).copy(region).scaled(size);
  // The last field keeps the region's own size, so it differs from the image's size exactly when
  // the part is held scaled.
  return DecodedPicture{part, region.topLeft(), QSize(1000, 800), kBytes, region.size()};
}

TEST(CutHeldPart, CutsWhatAPartAtItsOwnPixelsCovers) {
  const QImage pattern = test::PatternImage(1000, 800);
  const DecodedPicture held = Held(QRect(100, 50, 700, 600), QSize(700, 600));
  // The held part ends at x = 800 and y = 650. The last region, 345 + 455 and 185 + 465, touches
  // both edges without crossing them.
  for (const QRect& region : {QRect(100, 50, 700, 600), QRect(101, 51, 455, 465), QRect(345, 185, 455, 465)}) {
    const auto cut = CutHeldPart(held, DecodeRequest{region, region.size()}, kBytes);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->picture, pattern.copy(region));
    EXPECT_EQ(cut->offset, region.topLeft());
    EXPECT_EQ(cut->sourceSize, region.size());
    EXPECT_EQ(cut->fullSize, QSize(1000, 800));
    EXPECT_EQ(cut->encoded.memory(), kBytes);
  }
}

TEST(CutHeldPart, TheWholePictureKeepsNoBytes) {
  const auto cut = CutHeldPart(Held(QRect(0, 0, 1000, 800), QSize(1000, 800)),
                               DecodeRequest{QRect(0, 0, 1000, 800), QSize(1000, 800)}, kBytes);
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->encoded.isEmpty());
}

TEST(CutHeldPart, NothingWhenNotCoveredOrScaled) {
  // The first request starts at x = 99, one pixel left of the held part.
  const struct {
    const char* what;
    DecodedPicture held;
    DecodeRequest request;
  } cases[] = {
      {"beyond the held part", Held(QRect(100, 50, 700, 600), QSize(700, 600)),
       DecodeRequest{QRect(99, 50, 455, 465), QSize(455, 465)}},
      {"held smaller", Held(QRect(0, 0, 1000, 800), QSize(500, 400)),
       DecodeRequest{QRect(0, 0, 455, 465), QSize(455, 465)}},
      {"asked smaller", Held(QRect(0, 0, 1000, 800), QSize(1000, 800)),
       DecodeRequest{QRect(0, 0, 400, 400), QSize(200, 200)}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(CutHeldPart(c.held, c.request, kBytes)) << c.what;
  }
}

}  // namespace
}  // namespace hiyomi
