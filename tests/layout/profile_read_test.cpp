/*
 * Checks how ReadProfileValue turns the bytes of a settings file into a number or a text. Most
 * tests go through ReadInt or ReadText, which parse the bytes in memory and ask for one fixed
 * section and key; the last ones call the function directly to see its return value and its
 * reading from a path.
 */
#include "layout/profile_read.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "temp_folder.h"

namespace hiyomi {
namespace {

// The odd starting number shows up in the result if the call leaves the value unwritten.
int ReadInt(const std::string& fileBytes, int defaultValue = -1) {
  int value = 12345;
  EXPECT_EQ(ReadProfileValue(&value, nullptr, 0, "Day", "Key", defaultValue, "",
                             IniFile::FromBytes(fileBytes)),
            1);
  return value;
}

std::string ReadText(const std::string& fileBytes, unsigned size = 256,
                     std::string_view textDefault = "") {
  std::string text = "previous";
  ReadProfileValue(nullptr, &text, size, "Day", "Key", 0, textDefault,
                   IniFile::FromBytes(fileBytes));
  return text;
}

TEST(ProfileReadTest, IntegersReadTheLeadingNumber) {
  EXPECT_EQ(ReadInt("[Day]\nKey=12\n"), 12);
  EXPECT_EQ(ReadInt("[Day]\nKey= -5 \n"), -5);
  EXPECT_EQ(ReadInt("[Day]\nKey=+5\n"), 5);
  EXPECT_EQ(ReadInt("[Day]\nKey=12abc\n"), 12);
  EXPECT_EQ(ReadInt("[Day]\nKey=0x10\n"), 0);
  EXPECT_EQ(ReadInt("[Day]\nKey=abc\n"), 0);
  // Quotes are not removed for numbers as they are for texts, so no leading number is found and
  // the result is 0. An empty value differs: it gives the default.
  EXPECT_EQ(ReadInt("[Day]\nKey=\"7\"\n"), 0);
  EXPECT_EQ(ReadInt("[Day]\nKey=99999999999\n"), INT_MAX);
  EXPECT_EQ(ReadInt("[Day]\nKey=-99999999999999999999999\n"), INT_MIN);
  EXPECT_EQ(ReadInt("[Day]\nKey=\n", 4), 4);
  EXPECT_EQ(ReadInt("[Day]\nOther=1\n", 4), 4);
  EXPECT_EQ(ReadInt("", 4), 4);
}

TEST(ProfileReadTest, StringsAreCleanedAndConverted) {
  EXPECT_EQ(ReadText("[Day]\nKey=C:\\pic\\#1.bmp\n"), "C:\\pic\\");
  EXPECT_EQ(ReadText("[Day]\nKey=\"  spaced  \"\n"), "  spaced  ");
  // The second byte of the first character is 0x5C, the backslash code, and must stay part of that
  // character.
  EXPECT_EQ(ReadText("[Day]\nKey=\x83\x5C\x83\x74\x83\x67\\\x89\xE6\x91\x9C.bmp\n"),
            "ソフト\\画像.bmp");
  EXPECT_EQ(ReadText("\xEF\xBB\xBF[Day]\nKey=𠮷.png\n"), "𠮷.png");
  EXPECT_EQ(ReadText("[Day]\nKey=" + std::string("a\0b", 3) + "\n"), "a");
}

TEST(ProfileReadTest, MissingOrUndecodableValuesGiveTheDefault) {
  EXPECT_EQ(ReadText("[Day]\n", 256, "def # x"), "def");
  EXPECT_EQ(ReadText("[Day]\nKey=\x80\x80\n", 256, "def"), "def");
  // The byte order mark makes the file UTF-8, where these two bytes, valid in CP932, cannot be
  // decoded.
  EXPECT_EQ(ReadText("\xEF\xBB\xBF[Day]\nKey=\x93\xFA\n", 256, "def"), "def");
  // Only the part that is read has to be valid.
  EXPECT_EQ(ReadText("[Day]\nKey=ok # \x80\n", 256, "def"), "ok");
}

TEST(ProfileReadTest, StringsAreCutTo255Cp932BytesOnACharacterBoundary) {
  EXPECT_EQ(ReadText("[Day]\nKey=" + std::string(10000, 'a') + "\n"), std::string(255, 'a'));

  // 127 kanji take 254 bytes; the 128th would end at byte 256.
  std::string cp932;
  std::string utf8;
  for (int i = 0; i < 200; ++i) {
    cp932 += "\x93\xFA";
    utf8 += "日";
  }
  // With the leading "a" the cut falls at 1 + 127 * 2 = 255 CP932 bytes, although the returned
  // UTF-8 text is 1 + 127 * 3 = 382 bytes long.
  std::string expected;
  for (int i = 0; i < 127; ++i) expected += "日";
  EXPECT_EQ(ReadText("[Day]\nKey=a" + cp932 + "\n"), "a" + expected);
  // A UTF-8 file gives the same cut as the CP932 one.
  EXPECT_EQ(ReadText("\xEF\xBB\xBF[Day]\nKey=a" + utf8 + "\n"), "a" + expected);

  // The size counts a terminator, so 4 leaves room for three bytes and 1 for none.
  EXPECT_EQ(ReadText("[Day]\nKey=abcdef\n", 4), "abc");
  EXPECT_EQ(ReadText("[Day]\nKey=abcdef\n", 1), "");
  EXPECT_EQ(ReadText("[Day]\nKey=abcdef\n", 0), "");
}

TEST(ProfileReadTest, ASizeOfTheWholeBufferReadsNothing) {
  // The default comes back uncleaned here, with its "#" part, whereas a missing key gives it cut
  // to "def".
  std::string text;
  EXPECT_EQ(ReadProfileValue(nullptr, &text, 1024, "Day", "Key", 0, "def # x",
                             IniFile::FromBytes("[Day]\nKey=value\n")),
            0);
  EXPECT_EQ(text, "def # x");
}

TEST(ProfileReadTest, ReadsFromAPathAndGivesDefaultsWithoutAFile) {
  testing::TempFolder folder;
  // Lower-case names in the file must still match "Day" and "Key".
  testing::WriteBytes(folder.file("p.cfg"), "[day]\r\nkey=8\r\n");
  int value = 0;
  std::string text;
  EXPECT_EQ(ReadProfileValue(&value, nullptr, 0, "Day", "Key", 4, "", folder.file("p.cfg")), 1);
  EXPECT_EQ(value, 8);
  EXPECT_EQ(ReadProfileValue(&value, nullptr, 0, "Day", "Key", 4, "", folder.file("none")), 1);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(ReadProfileValue(nullptr, &text, 256, "Day", "Key", 0, "d", folder.file("none")), 1);
  EXPECT_EQ(text, "d");
}

}  // namespace
}  // namespace hiyomi
