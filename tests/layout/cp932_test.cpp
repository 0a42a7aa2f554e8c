#include "layout/cp932.h"

#include <gtest/gtest.h>

#include <string>

namespace hiyomi {
namespace {

TEST(Cp932Test, DecodesJapaneseAndKeepsBackslashTrailBytes) {
  EXPECT_EQ(Cp932ToUtf8("\x93\xFA\x96\x7B"), std::optional<std::string>("日本"));
  // 0x5C is the second byte of "ソ" and a backslash on its own.
  EXPECT_EQ(Cp932ToUtf8("C:\\\x83\x5C\\a.bmp"), std::optional<std::string>("C:\\ソ\\a.bmp"));
  EXPECT_EQ(Cp932ToUtf8("\xB1\xB2"), std::optional<std::string>("ｱｲ"));
}

TEST(Cp932Test, RejectsInvalidBytes) {
  EXPECT_EQ(Cp932ToUtf8("\x80"), std::nullopt);
  EXPECT_EQ(Cp932ToUtf8("ok\xFF"), std::nullopt);
  EXPECT_EQ(Cp932ToUtf8("\x93"), std::nullopt);  // first byte of a character, cut off
}

TEST(Cp932Test, EncodesOnlyWhatReadsBackUnchanged) {
  EXPECT_EQ(Utf8ToCp932("日本"), std::optional<std::string>("\x93\xFA\x96\x7B"));
  ASSERT_TRUE(Utf8ToCp932("ＭＳ Ｐゴシック"));
  EXPECT_EQ(Cp932ToUtf8(*Utf8ToCp932("ＭＳ Ｐゴシック")), std::optional<std::string>("ＭＳ Ｐゴシック"));

  EXPECT_EQ(Utf8ToCp932("𠮷"), std::nullopt);
  EXPECT_EQ(Utf8ToCp932("😀"), std::nullopt);
  // The yen sign would come back as a backslash, U+301C as U+FF5E.
  EXPECT_EQ(Utf8ToCp932("¥"), std::nullopt);
  EXPECT_EQ(Utf8ToCp932("〜"), std::nullopt);
  EXPECT_EQ(Utf8ToCp932("bad\xFF"), std::nullopt);
}

TEST(Cp932Test, LossyConversionMarksWhatItCannotHoldAndStopsEarly) {
  EXPECT_EQ(Utf8ToCp932Lossy("1😀2\xFF" "3", 100), "1?2?3");
  EXPECT_EQ(Utf8ToCp932Lossy("日本", 100), "\x93\xFA\x96\x7B");
  EXPECT_EQ(Utf8ToCp932Lossy("abcdef", 3), "abc");
  EXPECT_EQ(Utf8ToCp932Lossy("ab日本", 3), "ab\x93\xFA");
}

TEST(Cp932Test, PrefixesNeverSplitACharacter) {
  EXPECT_EQ(Cp932Prefix("a\x93\xFA\x96\x7B", 4), "a\x93\xFA");
  EXPECT_EQ(Cp932Prefix("a\x93\xFA\x96\x7B", 5), "a\x93\xFA\x96\x7B");
  EXPECT_EQ(Cp932Prefix("ab", 0), "");
  EXPECT_EQ(Cp932Prefix("a\x93", 10), "a\x93");

  // Measured in CP932 bytes: kanji 2, half-width katakana 1, what CP932
  // cannot hold 2.
  EXPECT_EQ(Utf8PrefixByCp932Size("日本語", 5), "日本");
  EXPECT_EQ(Utf8PrefixByCp932Size("ｱｲｳｴ", 3), "ｱｲｳ");
  EXPECT_EQ(Utf8PrefixByCp932Size("a😀b", 3), "a😀");
  EXPECT_EQ(Utf8PrefixByCp932Size("a😀b", 2), "a");
}

}  // namespace
}  // namespace hiyomi
