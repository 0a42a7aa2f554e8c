/*
 * Checks which byte sequences count as UTF-8 and how far decoding moves its position.
 */
#include "layout/utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace hiyomi {
namespace {

TEST(Utf8Test, AcceptsWellFormedText) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("abc"));
  EXPECT_TRUE(IsValidUtf8("日本語の画像.bmp"));
  EXPECT_TRUE(IsValidUtf8("𠮷😀"));
}

TEST(Utf8Test, RejectsMalformedSequences) {
  // Holds overlong forms, a surrogate, a value above U+10FFFF, cut sequences and stray bytes. The
  // last literal is split because \x81b would be read as one escape.
  for (std::string_view bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                               "\xE3\x81", "\x80", "\xFF", "a\xE3\x81" "b"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << ::testing::PrintToString(bad);
  }
}

TEST(Utf8Test, DecodeStepsOverOneCharacterOrOneBadByte) {
  const std::string_view text = "あ\xFFz";
  std::size_t pos = 0;
  EXPECT_EQ(DecodeUtf8Char(text, pos), std::optional<char32_t>(U'あ'));
  EXPECT_EQ(pos, 3u);
  EXPECT_EQ(DecodeUtf8Char(text, pos), std::nullopt);
  // A bad byte yields no character but still advances by one, so a loop over the text ends.
  EXPECT_EQ(pos, 4u);
  EXPECT_EQ(DecodeUtf8Char(text, pos), std::optional<char32_t>(U'z'));
  EXPECT_EQ(pos, 5u);
}

}  // namespace
}  // namespace hiyomi
