/*
 * Parses profile-file text into an IniFile, looks keys up, writes keys and compares the resulting
 * bytes exactly, so that a change in spacing, line ends, encoding or the place of a line shows.
 * The tests go from FromBytes through SetText to ToBytes in memory; the edit table also parses the
 * written bytes again, because a line can read otherwise than it was written. Only the load test
 * at the end uses the disk, through a temporary folder.
 */
#include "layout/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "temp_folder.h"

namespace hiyomi {
namespace {

using ::hiyomi::testing::TempFolder;
using ::hiyomi::testing::WriteBytes;

// Makes a string of its own from what IniFile::Find gives, and keeps a missing key (nullopt) apart
// from a key with an empty value ("").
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

  // The line is "  Left = 12  ": blanks around the key and around the value belong to neither.
  EXPECT_EQ(Find(file, "Month", "Left"), "12");
  EXPECT_EQ(Find(file, "MONTH", "left"), "12");  // first key wins, any letter case
  EXPECT_EQ(Find(file, "Month", "Empty"), "");
  EXPECT_EQ(Find(file, "Month", "Spaced"), "a b");
  // The heading is "[ day ]": blanks inside the brackets go, and letter case does not count.
  EXPECT_EQ(Find(file, "Day", "Col"), "7");
  // The heading "[Add" lacks its closing bracket and the last line its line end; both still count.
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
  // A search byte by byte would stop at 0x5D and leave 0x83 as the name; the X behind it makes
  // such a cut visible.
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
  // Left finds "left" whatever its case; the line is then written anew with the caller's spelling
  // and no blanks around "=".
  ASSERT_TRUE(file.SetText("Month", "Left", "-5"));
  std::string expected = original;
  expected.replace(expected.find("left = 1"), 8, "Left=-5");
  EXPECT_EQ(file.ToBytes(), expected);
}

TEST(IniFileTest, NewKeysGoAfterTheSectionsLastKeyAndNewSectionsAtTheEnd) {
  IniFile file = IniFile::FromBytes("[Month]\nLeft=1\n; note\n\n[Day]\nCol=7");
  // Goes behind Left=1 and ahead of the note, so comments and blank lines at the section's end
  // stay there.
  ASSERT_TRUE(file.SetText("Month", "Top", "2"));
  // Col=7 has no line end, so it must get one first, or both keys would run into one line.
  ASSERT_TRUE(file.SetText("Day", "Top", "3"));
  // [Add] does not exist yet; a blank line sets it off from the section before.
  ASSERT_TRUE(file.SetText("Add", "Top_01", "4"));
  EXPECT_EQ(file.ToBytes(),
            "[Month]\nLeft=1\nTop=2\n; note\n\n[Day]\nCol=7\nTop=3\n\n[Add]\nTop_01=4\n");
}

TEST(IniFileTest, AnEmptyFileBecomesCp932WithWindowsLineEnds) {
  IniFile file;
  // The value comes in as UTF-8 and is stored as CP932. As the file is still empty, no blank line
  // goes ahead of the new section.
  ASSERT_TRUE(file.SetText("Day", "Font", "ＭＳ 明朝"));
  ASSERT_TRUE(file.SetText("Day", "Col", "7"));
  EXPECT_EQ(file.encoding(), TextEncoding::Cp932);
  EXPECT_EQ(file.ToBytes(), "[Day]\r\nFont=\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\nCol=7\r\n");
}

TEST(IniFileTest, AValueCp932CannotHoldTurnsTheFileIntoUtf8) {
  IniFile file = IniFile::FromBytes("[Day]\r\nFont=\x96\xBE\x92\xA9\r\nBad=\x80\x80\r\n");
  // CP932 has no code for the first character, so the whole file changes its encoding rather than
  // lose it.
  ASSERT_TRUE(file.SetText("Day", "Pict_red", "𠮷.png"));
  EXPECT_EQ(file.encoding(), TextEncoding::Utf8);
  // Convertible lines are converted, a line that was not valid CP932 keeps
  // its bytes.
  EXPECT_EQ(file.ToBytes(), "\xEF\xBB\xBF[Day]\r\nFont=明朝\r\nBad=\x80\x80\r\nPict_red=𠮷.png\r\n");

  // The encoding is not passed along: the written bytes alone must tell that they are UTF-8.
  const IniFile reread = IniFile::FromBytes(file.ToBytes());
  EXPECT_EQ(reread.encoding(), TextEncoding::Utf8);
  EXPECT_EQ(Find(reread, "Day", "Pict_red"), "𠮷.png");
  ASSERT_TRUE(reread.Find("Day", "Font"));
  EXPECT_EQ(reread.Decode(*reread.Find("Day", "Font")), "明朝");
}

TEST(IniFileTest, AUtf8FileStaysUtf8) {
  IniFile file = IniFile::FromBytes("\xEF\xBB\xBF[Day]\nFont=明朝\n");
  // The new line ends in "\n" as the file's other lines do, and the byte order mark stays in
  // front.
  ASSERT_TRUE(file.SetText("Day", "Pict_red", "赤.bmp"));
  EXPECT_EQ(file.ToBytes(), "\xEF\xBB\xBF[Day]\nFont=明朝\nPict_red=赤.bmp\n");
}

TEST(IniFileTest, ValuesThatWouldBreakTheLineAreRefused) {
  const std::string original = "[Day]\nFont=a\n";
  IniFile file = IniFile::FromBytes(original);
  // Written as it is, this value would open a second section and set Left in it.
  EXPECT_FALSE(file.SetText("Day", "Font", "x\n[Month]\nLeft=9"));
  EXPECT_FALSE(file.SetText("Day", "Font", "x\ry"));
  // The length is given because a string made from the literal alone would end at the NUL and be
  // just "x".
  EXPECT_FALSE(file.SetText("Day", "Font", std::string("x\0y", 3)));
  EXPECT_FALSE(file.SetText("Day", "Font", "bad\xFF"));
  EXPECT_EQ(file.ToBytes(), original);
}

struct Write {
  std::string_view section;
  std::string_view key;
  std::string_view value;
};

struct Lookup {
  std::string_view section;
  std::string_view key;
  std::optional<std::string> value;
};

// One row: input is parsed, the writes are applied in order, and output is compared after the
// last. In "lone carriage returns" a "\r" without "\n" ends no line, so "[Day]\rCol=1" is one
// heading line; [Day] has no Col yet, and Col=5 is added below it.
struct EditCase {
  const char* name;
  std::string input;
  std::vector<Write> writes;
  std::string output;
  std::vector<Lookup> lookups;  // on the written file
};

// Files a reader of profile files could meet, with the bytes each sequence
// of writes must give and what the keys read as afterwards.
const EditCase kEditCases[] = {
    {"repeated sections and keys",
     "[Day]\r\nCol=1\r\ncol=2\r\n[Month]\r\nLeft=3\r\n[DAY]\r\nCol=9\r\nTop=4\r\n",
     {{"Day", "COL", "5"}, {"day", "Top", "6"}},
     "[Day]\r\nCOL=5\r\ncol=2\r\nTop=6\r\n[Month]\r\nLeft=3\r\n[DAY]\r\nCol=9\r\nTop=4\r\n",
     {{"DAY", "col", "5"}, {"Day", "Top", "6"}, {"Month", "Left", "3"}}},
    {"keys before any section, comments and blanks",
     "Col=0\n  [ Day ]  \n ; Col=1\nno key\n  Col  =  2 \n\n",
     {{"Day", "Row", "3"}, {"Month", "Left", "1"}},
     "Col=0\n  [ Day ]  \n ; Col=1\nno key\n  Col  =  2 \nRow=3\n\n[Month]\nLeft=1\n",
     {{"Day", "Col", "2"}, {"Day", "Row", "3"}, {" Day ", "Col", std::nullopt}, {"", "Col", std::nullopt}}},
    {"a heading without a line end", "[Day]", {{"Day", "Col", "7"}}, "[Day]\r\nCol=7\r\n", {{"Day", "Col", "7"}}},
    {"a last key without a line end",
     "[Day]\nCol=7",
     {{"Month", "Left", "1"}, {"Day", "Row", "2"}},
     "[Day]\nCol=7\nRow=2\n\n[Month]\nLeft=1\n",
     {{"Day", "Col", "7"}, {"Month", "Left", "1"}}},
    {"lone carriage returns",
     "[Day]\rCol=1\n[Month]\r\nLeft=2\r",
     {{"Day", "Col", "5"}, {"Month", "Top", "3"}},
     "[Day]\rCol=1\nCol=5\n[Month]\r\nLeft=2\r\nTop=3\n",
     {{"Day", "Col", "5"}, {"Month", "Left", "2"}}},
    {"a blank last line, then a carriage return alone",
     "[Day]\r\nA=1\r\n \t\r\n[Add]\r\nB=2\r\n\r",
     {{"Month", "L", "1"}},
     "[Day]\r\nA=1\r\n \t\r\n[Add]\r\nB=2\r\n\r\r\n[Month]\r\nL=1\r\n",
     {{"Add", "B", "2"}, {"Month", "L", "1"}}},
    {"a byte order mark", "\xEF\xBB\xBF[日]\nキー = 値\n", {{"日", "キー", "新"}}, "\xEF\xBB\xBF[日]\nキー=新\n",
     {{"日", "キー", "新"}}},
    {"a heading whose CP932 character ends in ']', then UTF-8",
     "[\x83\x5D]\r\nA=1\r\n",
     {{"\x83\x5D", "B", "2"}, {"\x83\x5D", "C", "𠮷"}},
     "\xEF\xBB\xBF[ゾ]\r\nA=1\r\nB=2\r\n\r\n[\x83\x5D]\r\nC=𠮷\r\n",
     {{"ゾ", "B", "2"}, {"\x83\x5D", "C", std::nullopt}, {"\x83", "C", "𠮷"}}},
    {"names that read otherwise than written",
     "[Day]\nTop=0\n;end\n",
     {{"Day", " Top ", "1"}, {"Day", "", "x"}, {"Day", "Col", "2"}, {"Day", "[x", "3"}, {"Day", "Row", "4"},
      {"x=3", "C", "5"}, {"A\nB", "K", "6"}},
     "[Day]\nTop=0\n Top =1\nCol=2\nRow=4\n[x=3\nC=5\n=x\n;end\n\n[A\nB]\nK=6\n",
     {{"Day", "Top", "0"}, {"Day", "Row", "4"}, {"x=3", "C", "5"}, {"A", "K", "6"}, {"A\nB", "K", std::nullopt}}},
};

TEST(IniFileTest, WritesGiveTheExpectedBytesAndReads) {
  for (const EditCase& edit : kEditCases) {
    SCOPED_TRACE(edit.name);
    IniFile file = IniFile::FromBytes(edit.input);
    // Parsing and writing back without an edit must change nothing.
    EXPECT_EQ(file.ToBytes(), edit.input);
    for (const Write& write : edit.writes) ASSERT_TRUE(file.SetText(write.section, write.key, write.value));
    EXPECT_EQ(file.ToBytes(), edit.output);
    // The edited object and a new parse of its bytes must answer alike. In the last row " Top " is
    // added as the line " Top =1", which reads as Top; the older Top=0 stands first, so both give
    // "0".
    const IniFile reread = IniFile::FromBytes(file.ToBytes());
    for (const Lookup& lookup : edit.lookups) {
      SCOPED_TRACE(std::string(lookup.section) + "/" + std::string(lookup.key));
      EXPECT_EQ(Find(file, lookup.section, lookup.key), lookup.value);
      EXPECT_EQ(Find(reread, lookup.section, lookup.key), lookup.value);
    }
  }
}

TEST(IniFileTest, AKeyWrittenOverAndOverHoldsItsLastValue) {
  IniFile file = IniFile::FromBytes("[Day]\nCol=1\n; end\n");
  // From 10 on the value is one character longer, so the line has to grow in place without
  // touching "; end".
  for (int value = 0; value < 100; ++value) ASSERT_TRUE(file.SetText("Day", "Col", std::to_string(value)));
  EXPECT_EQ(file.ToBytes(), "[Day]\nCol=99\n; end\n");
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
  // This path runs through a regular file, which counts as missing too.
  EXPECT_EQ(LoadIniFile(folder.file("a.cfg/x")).status, IniLoadResult::Status::Missing);
  EXPECT_EQ(LoadIniFile(folder.path().string()).status, IniLoadResult::Status::Unreadable);

  // Opening a pipe for reading normally waits for a writer, so a load that simply opened it would
  // hang here.
  ASSERT_EQ(mkfifo(folder.file("pipe.cfg").c_str(), 0600), 0);
  EXPECT_EQ(LoadIniFile(folder.file("pipe.cfg")).status, IniLoadResult::Status::Unreadable);
}

}  // namespace
}  // namespace hiyomi
