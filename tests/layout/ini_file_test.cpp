#include "layout/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "temp_folder.h"

namespace hiyomi {
namespace {

using ::hiyomi::testing::TempFolder;
using ::hiyomi::testing::WriteBytes;

std::optional<std::string> Find(const IniFile& file, std::string_view section,
                                std::string_view key) {
  const auto value = file.Find(section, key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

TEST(IniFileTest, FindsKeysByTheRulesOfProfileFiles) {
  const IniFile file = IniFile::FromBytes(
      "Orphan=before any section\r\n"
      "[Month]\r\n"
      "  Left = 12  \r\n"
      "no equals sign here\r\n"
      ";Top=99\r\n"
      "LEFT=second\r\n"
      "Empty=\r\n"
      "Spaced = a b \t\r\n"
      "[ day ]\r\n"
      "Col=7\r\n"
      "[Month]\r\n"
      "Top=later section\r\n"
      "[Add\r\n"
      "Top_01=3");

  EXPECT_EQ(Find(file, "Month", "Left"), "12");
  EXPECT_EQ(Find(file, "MONTH", "left"), "12");  // first key wins, any letter case
  EXPECT_EQ(Find(file, "Month", "Empty"), "");
  EXPECT_EQ(Find(file, "Month", "Spaced"), "a b");
  EXPECT_EQ(Find(file, "Day", "Col"), "7");
  EXPECT_EQ(Find(file, "Add", "Top_01"), "3");

  EXPECT_EQ(Find(file, "Month", "Top"), std::nullopt);  // comment, and only the first [Month]
  EXPECT_EQ(Find(file, "Month", "no equals sign here"), std::nullopt);
  EXPECT_EQ(Find(file, "", "Orphan"), std::nullopt);
  EXPECT_EQ(Find(file, "Day", "Left"), std::nullopt);
  EXPECT_EQ(Find(file, "Missing", "Left"), std::nullopt);
}

TEST(IniFileTest, Cp932TrailBytesDoNotEndASectionName) {
  // 0x83 0x5D is "ゼ"; its second byte is ']'.
  const IniFile file = IniFile::FromBytes("[\x83\x5DX]\nKey=1\n");
  EXPECT_EQ(Find(file, "\x83\x5DX", "Key"), "1");
}

TEST(IniFileTest, ReplacingAKeyKeepsEveryOtherByte) {
  const std::string original =
      "; presets\r\n"
      "[Month]\r\n"
      "Pict_01=\x93\xFA\x96\x7B.bmp\r\n"
      "left = 1\r\n"
      "Unknown=x\r\n"
      "\r\n"
      "[Day]\r\n"
      "Col=7\r\n";
  IniFile file = IniFile::FromBytes(original);
  ASSERT_TRUE(file.SetText("Month", "Left", "-5"));
  std::string expected = original;
  expected.replace(expected.find("left = 1"), 8, "Left=-5");
  EXPECT_EQ(file.ToBytes(), expected);
}

TEST(IniFileTest, NewKeysGoAfterTheSectionsLastKeyAndNewSectionsAtTheEnd) {
  IniFile file = IniFile::FromBytes("[Month]\nLeft=1\n; note\n\n[Day]\nCol=7");
  ASSERT_TRUE(file.SetText("Month", "Top", "2"));
  ASSERT_TRUE(file.SetText("Day", "Top", "3"));
  ASSERT_TRUE(file.SetText("Add", "Top_01", "4"));
  EXPECT_EQ(file.ToBytes(),
            "[Month]\nLeft=1\nTop=2\n; note\n\n[Day]\nCol=7\nTop=3\n\n[Add]\nTop_01=4\n");
}

TEST(IniFileTest, AnEmptyFileBecomesCp932WithWindowsLineEnds) {
  IniFile file;
  ASSERT_TRUE(file.SetText("Day", "Font", "ＭＳ 明朝"));
  ASSERT_TRUE(file.SetText("Day", "Col", "7"));
  EXPECT_EQ(file.encoding(), TextEncoding::Cp932);
  EXPECT_EQ(file.ToBytes(), "[Day]\r\nFont=\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\nCol=7\r\n");
}

TEST(IniFileTest, AValueCp932CannotHoldTurnsTheFileIntoUtf8) {
  IniFile file = IniFile::FromBytes("[Day]\r\nFont=\x96\xBE\x92\xA9\r\nBad=\x80\x80\r\n");
  ASSERT_TRUE(file.SetText("Day", "Pict_red", "𠮷.png"));
  EXPECT_EQ(file.encoding(), TextEncoding::Utf8);
  // Convertible lines are converted, a line that was not valid CP932 keeps
  // its bytes.
  EXPECT_EQ(file.ToBytes(), "\xEF\xBB\xBF[Day]\r\nFont=明朝\r\nBad=\x80\x80\r\nPict_red=𠮷.png\r\n");

  const IniFile reread = IniFile::FromBytes(file.ToBytes());
  EXPECT_EQ(reread.encoding(), TextEncoding::Utf8);
  EXPECT_EQ(Find(reread, "Day", "Pict_red"), "𠮷.png");
  ASSERT_TRUE(reread.Find("Day", "Font"));
  EXPECT_EQ(reread.Decode(*reread.Find("Day", "Font")), "明朝");
}

TEST(IniFileTest, AUtf8FileStaysUtf8) {
  IniFile file = IniFile::FromBytes("\xEF\xBB\xBF[Day]\nFont=明朝\n");
  ASSERT_TRUE(file.SetText("Day", "Pict_red", "赤.bmp"));
  EXPECT_EQ(file.ToBytes(), "\xEF\xBB\xBF[Day]\nFont=明朝\nPict_red=赤.bmp\n");
}

TEST(IniFileTest, ValuesThatWouldBreakTheLineAreRefused) {
  const std::string original = "[Day]\nFont=a\n";
  IniFile file = IniFile::FromBytes(original);
  EXPECT_FALSE(file.SetText("Day", "Font", "x\n[Month]\nLeft=9"));
  EXPECT_FALSE(file.SetText("Day", "Font", "x\ry"));
  EXPECT_FALSE(file.SetText("Day", "Font", std::string("x\0y", 3)));
  EXPECT_FALSE(file.SetText("Day", "Font", "bad\xFF"));
  EXPECT_EQ(file.ToBytes(), original);
}

TEST(IniFileTest, LoadTellsMissingFromUnreadable) {
  TempFolder folder;
  WriteBytes(folder.file("a.cfg"), "\xEF\xBB\xBF[Day]\nCol=3\n");
  const IniLoadResult loaded = LoadIniFile(folder.file("a.cfg"));
  EXPECT_EQ(loaded.status, IniLoadResult::Status::Loaded);
  EXPECT_EQ(loaded.file.encoding(), TextEncoding::Utf8);
  EXPECT_EQ(Find(loaded.file, "Day", "Col"), "3");

  EXPECT_EQ(LoadIniFile(folder.file("none.cfg")).status, IniLoadResult::Status::Missing);
  EXPECT_EQ(LoadIniFile(folder.file("no/such/folder.cfg")).status,
            IniLoadResult::Status::Missing);
  EXPECT_EQ(LoadIniFile(folder.file("a.cfg/x")).status, IniLoadResult::Status::Missing);
  EXPECT_EQ(LoadIniFile(folder.path().string()).status, IniLoadResult::Status::Unreadable);

  ASSERT_EQ(mkfifo(folder.file("pipe.cfg").c_str(), 0600), 0);
  EXPECT_EQ(LoadIniFile(folder.file("pipe.cfg")).status, IniLoadResult::Status::Unreadable);
}

}  // namespace
}  // namespace hiyomi
