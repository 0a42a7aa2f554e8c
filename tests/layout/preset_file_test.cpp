/*
 * Saves LayoutSettings as preset files and loads them back, checking both the settings and the
 * bytes on disk. A load starts from settings full of other values, so a field it fails to reset
 * shows; the year is in no preset and has to survive. A save works on top of the file already
 * there: known keys are replaced in place, other lines stay, and keys not in use are left out.
 * Saves that could not be read back, or whose target is no readable preset, must fail and leave
 * what was there.
 */
#include "layout/preset_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "layout/ini_file.h"
#include "layout/preset_list.h"
#include "layout/profile_read.h"
#include "temp_folder.h"

namespace hiyomi {
namespace {

namespace fs = std::filesystem;
using ::hiyomi::testing::ReadBytes;
using ::hiyomi::testing::TempFolder;
using ::hiyomi::testing::WriteBytes;

// Settings in which every field has a value other than its default.
LayoutSettings FilledSettings() {
  LayoutSettings s;
  // A Japanese name, a backslash and %M in one value, which a save and a load must return
  // unchanged. The empty braces at the end are filled by the loop below.
  s.month = {31, 32, 33, 34, "写真\\%M月.jpg", {}};
  // Index 0 is Pict_01 and index 11 Pict_12, so the last month's picture is m11.bmp.
  for (std::size_t i = 0; i < 12; ++i) s.month.pictByMonth[i] = "m" + std::to_string(i) + ".bmp";
  s.day.fontSize = 18;
  s.day.text2 = 1;
  s.day.font = "ＭＳ Ｐゴシック";
  s.day.pictBlack = "平日.bmp";
  s.day.pictRed = "土曜.bmp";
  s.day.pictBlue = "日曜.bmp";
  s.day.width = 21;
  s.day.top = 22;
  s.day.height = 23;
  // Negative, so that the minus sign goes through a save and a load as well.
  s.day.left = -24;
  s.day.line = 1;
  s.day.direction = 1;
  s.day.head = 1;
  s.day.col = 7;
  s.day.spacer = 3;
  s.day.space = 1;
  s.day.str = 1;
  s.day.dateStr = 1;
  s.day.currentLaw = 1;
  s.day.holidayName = 1;
  s.day.rokuyo = 1;
  s.day.weekStart = 1;
  s.day.headSize = 18;
  s.day.headLeft = -5;
  s.day.headTop = 6;
  s.day.headEra = 1;
  s.day.anniversaries = "記念日.txt";
  s.add.top = {11, 12, 13, 14, -15};
  s.add.left = {41, 42, 43, 44, 45};
  // The second picture is empty on purpose: a save writes it as "Pict_02=" and it must load as
  // empty again.
  s.add.pict = {"a1.bmp", "", "追加\\%M.png", "a4.bmp", "a5.bmp"};
  // No key holds the year. Tests that compare a loaded preset with these settings therefore set
  // 2010 on the target before they load.
  s.year = 2010;
  return s;
}

// What a load gives for keys that no file holds: every preset field at its
// default, Year kept.
LayoutSettings Defaults(int year) {
  LayoutSettings s;
  // A load gives 4 for a missing FontSize and 0 for a missing Text_2. The other preset fields are
  // expected as a new LayoutSettings has them.
  s.day.fontSize = 4;
  s.day.text2 = 0;
  s.year = year;
  return s;
}

// Loads over FilledSettings rather than over empty settings, so a field that the load leaves alone
// keeps a wrong value and fails the caller's comparison. The result has the year 2010. Each call
// writes the same p.cfg anew.
LayoutSettings LoadBytes(const TempFolder& folder, const std::string& bytes) {
  WriteBytes(folder.file("p.cfg"), bytes);
  LayoutSettings settings = FilledSettings();
  EXPECT_EQ(LoadPresetFile(settings, folder.file("p.cfg")), PresetLoad::Loaded);
  return settings;
}

TEST(PresetFileTest, AFileWithOnlyFontSizeGivesDefaultsEverywhereElse) {
  TempFolder folder;
  LayoutSettings expected = Defaults(2010);
  expected.day.fontSize = 12;
  EXPECT_EQ(LoadBytes(folder, "[Day]\r\nFontSize=12\r\n"), expected);
}

TEST(PresetFileTest, MissingFileGivesDefaultsAndSaysSo) {
  TempFolder folder;
  LayoutSettings settings = FilledSettings();
  // The file is looked for in the config folder below the given one, which does not even exist
  // yet.
  EXPECT_EQ(LoadPreset(settings, folder.dir(), "none.cfg"), PresetLoad::Missing);
  // A missing file resets the settings too; the values from before do not remain.
  EXPECT_EQ(settings, Defaults(2010));

  // An empty name, as with an empty preset list, names no file.
  fs::create_directory(folder.path() / "config");
  // Filled again because the load above already left defaults, and the next check would then pass
  // without any work.
  settings = FilledSettings();
  // With an empty name the path would be the config folder itself. That must count as missing, not
  // as an unreadable preset.
  EXPECT_EQ(LoadPreset(settings, folder.dir(), ""), PresetLoad::Missing);
  EXPECT_EQ(settings, Defaults(2010));
}

TEST(PresetFileTest, FlagsLoadAsZeroOrOneAndOtherNumbersUnchecked) {
  TempFolder folder;
  const LayoutSettings s = LoadBytes(
      folder, "[Day]\nLine=2\nDirection=-1\nHead=0\nSpace=abc\nCurrentLaw=1\nText_2=7\n"
              "Spacer=99\nCol=-3\n");
  // A flag is 1 for a number other than 0, so Line=2 and Direction=-1 both give 1, while "abc" is
  // no number and gives 0.
  EXPECT_EQ(s.day.line, 1);
  EXPECT_EQ(s.day.direction, 1);
  EXPECT_EQ(s.day.head, 0);
  EXPECT_EQ(s.day.space, 0);
  EXPECT_EQ(s.day.currentLaw, 1);
  // Text_2 is no flag in spite of its small usual values: 7 stays 7. Spacer and Col are not held
  // to a range either.
  EXPECT_EQ(s.day.text2, 7);
  EXPECT_EQ(s.day.spacer, 99);
  EXPECT_EQ(s.day.col, -3);

  // A load never gives 2 for Line, so the value is set by hand to see what a save makes of it.
  LayoutSettings flagged = s;
  flagged.day.line = 2;  // only 1 is written as "1"
  ASSERT_TRUE(SavePreset(s, folder.file("one.cfg")).ok);
  ASSERT_TRUE(SavePreset(flagged, folder.file("two.cfg")).ok);
  EXPECT_NE(ReadBytes(folder.file("one.cfg")).find("Line=1\r\n"), std::string::npos);
  // The 2 goes out as 0, although the same 2 in a file is read as 1.
  EXPECT_NE(ReadBytes(folder.file("two.cfg")).find("Line=0\r\n"), std::string::npos);
}

TEST(PresetFileTest, StringValuesAreCleanedOnLoad) {
  TempFolder folder;
  const LayoutSettings s = LoadBytes(folder,
                                     "[Month]\r\n"
                                     "Pict=C:\\pic\\#1.bmp\r\n"
                                     "Pict_01=a//b.bmp\r\n"
                                     "Pict_02=\"quoted name.bmp\"\r\n"
                                     "Pict_03=   \t \r\n"
                                     "[Day]\r\n"
                                     "Font=\"\x82\x6C\x82\x72 \x96\xBE\x92\xA9\"\r\n");
  // The value ends at "#", which starts a note: "C:\pic\#1.bmp" leaves "C:\pic\".
  EXPECT_EQ(s.month.pict, "C:\\pic\\");
  // "//" starts a note in the same way, so "a//b.bmp" leaves "a".
  EXPECT_EQ(s.month.pictByMonth[0], "a");
  EXPECT_EQ(s.month.pictByMonth[1], "quoted name.bmp");
  // Blanks and tabs alone are an empty value.
  EXPECT_EQ(s.month.pictByMonth[2], "");
  // The quotes go and the CP932 bytes between them come back as UTF-8.
  EXPECT_EQ(s.day.font, "ＭＳ 明朝");
}

TEST(PresetFileTest, SavingIntoANewFileWritesTheStoredKeysInOrder) {
  TempFolder folder;
  LayoutSettings s = FilledSettings();
  // ASCII names replace the Japanese ones here so that the expected file below can be read as
  // plain text; Anniversaries stays Japanese to show the encoding.
  s.month.pict = "month%M.jpg";
  s.day.pictBlack = "black.bmp";
  s.day.pictRed = "red.bmp";
  s.day.pictBlue = "blue.bmp";
  s.add.pict = {"a1.bmp", "", "a3.bmp", "a4.bmp", "a5.bmp"};
  // One month keeps a picture. Months without one get no line, unlike the extra pictures, where
  // the empty second one is written as "Pict_02=".
  s.month.pictByMonth = {};
  s.month.pictByMonth[1] = "feb.jpg";
  s.day.font = "Gothic";
  ASSERT_TRUE(SavePreset(s, folder.file("new.cfg")).ok);
  // Compared as a whole, because the order of keys and sections, the blank line between sections
  // and the Windows line ends are part of what a new file must have.
  EXPECT_EQ(ReadBytes(folder.file("new.cfg")),
            "[Month]\r\nHeight=31\r\nLeft=32\r\nTop=33\r\nWidth=34\r\nPict=month%M.jpg\r\n"
            "Pict_02=feb.jpg\r\n"
            "\r\n"
            "[Day]\r\nSpacer=3\r\nPict_black=black.bmp\r\nPict_red=red.bmp\r\n"
            "Pict_blue=blue.bmp\r\nHeight=23\r\nLeft=-24\r\nTop=22\r\nWidth=21\r\nLine=1\r\n"
            "Direction=1\r\nHead=1\r\nCol=7\r\nCurrentLaw=1\r\n"
            "Font=Gothic\r\nFontSize=18\r\nText_2=1\r\nSpace=1\r\nStr=1\r\nDateStr=1\r\n"
            "HolidayName=1\r\nRokuyo=1\r\nWeekStart=1\r\nHeadSize=18\r\nHeadLeft=-5\r\nHeadTop=6\r\nHeadEra=1\r\n"
            "Anniversaries=\x8B\x4C\x94\x4F\x93\xFA.txt\r\n"
            "\r\n"
            "[Add]\r\nPict_01=a1.bmp\r\nPict_02=\r\nPict_03=a3.bmp\r\nPict_04=a4.bmp\r\n"
            "Pict_05=a5.bmp\r\nLeft_01=41\r\nLeft_02=42\r\nLeft_03=43\r\nLeft_04=44\r\n"
            "Left_05=45\r\nTop_01=11\r\nTop_02=12\r\nTop_03=13\r\nTop_04=14\r\nTop_05=-15\r\n");
}

// A preset that does not use the calendar keys keeps its old bytes; one that
// does gets them after the section's keys, and loads them back.
TEST(PresetFileTest, CalendarKeysAreWrittenWhenUsed) {
  TempFolder folder;
  LayoutSettings s = FilledSettings();
  // From here to anniversaries each calendar field goes back to the value that stands for "not
  // used".
  s.day.holidayName = 0;
  s.day.rokuyo = 0;
  s.day.weekStart = 0;
  s.day.headSize = 0;
  s.day.headLeft = 0;
  s.day.headTop = 0;
  s.day.headEra = 0;
  s.day.anniversaries.clear();
  ASSERT_TRUE(SavePreset(s, folder.file("plain.cfg")).ok);
  const std::string plain = ReadBytes(folder.file("plain.cfg"));
  for (const char* key : {"HolidayName", "Rokuyo", "WeekStart", "HeadSize", "HeadLeft", "HeadTop", "HeadEra",
                          "Anniversaries"}) {
    // The file is new, so nothing but the save itself could have put such a key in it.
    EXPECT_EQ(plain.find(key), std::string::npos) << key;
  }

  s.day.rokuyo = 1;
  s.day.anniversaries = "days.txt";
  // Saves over the file just written, so the two keys are added to an existing [Day] section.
  ASSERT_TRUE(SavePreset(s, folder.file("plain.cfg")).ok);
  // DateStr was the last key of [Day]; the new ones follow it in their fixed order, without the
  // unused ones between them.
  EXPECT_NE(ReadBytes(folder.file("plain.cfg")).find("DateStr=1\r\nRokuyo=1\r\nAnniversaries=days.txt\r\n"),
            std::string::npos);
  // Only the year of these settings matters, as the load sets the preset fields.
  LayoutSettings loaded = Defaults(2010);
  ASSERT_TRUE(LoadPresetFile(loaded, folder.file("plain.cfg")));
  EXPECT_EQ(loaded, s);
}

// The almanac's keys as a preset written by hand holds them: read, and
// kept where they stand by a save that changes one of them.
TEST(PresetFileTest, AlmanacKeysReadAndSaveInPlace) {
  const std::string bytes =
      "[Day]\nFontSize=12\nSolarTerm=1\nZassetsu=2\nMoonPhase=3\nMoonAge=0\nDayKanshi=4\nAlmanacSize=14\n"
      "HeadKanshi=2\nHeadZodiac=1\nIcs_01=family.ics\nIcs_02=school\\2027.ics\n[Add]\nLeft_01=5\n";
  // Works on bytes alone: LoadPresetBytes and ComposePresetFile do the load and the save without a
  // file on disk.
  LayoutSettings loaded;
  LoadPresetBytes(loaded, bytes);
  EXPECT_EQ(loaded.day.solarTerm, 1);
  EXPECT_EQ(loaded.day.zassetsu, 2);
  EXPECT_EQ(loaded.day.moonPhase, 3);
  EXPECT_EQ(loaded.day.moonAge, 0);
  EXPECT_EQ(loaded.day.dayKanshi, 4);
  EXPECT_EQ(loaded.day.almanacSize, 14);
  EXPECT_EQ(loaded.day.headKanshi, 2);
  EXPECT_EQ(loaded.day.headZodiac, 1);
  // Ics_01 and Ics_02 fill the array in order, and the backslash in the second stays as it is.
  EXPECT_EQ(loaded.day.ics, (std::array<std::string, 2>{"family.ics", "school\\2027.ics"}));

  loaded.day.zassetsu = 0;
  // The second argument is the file as it stood. Its lines decide where keys go, and the settings
  // give their values.
  const PresetBytes saved = ComposePresetFile(loaded, IniFile::FromBytes(bytes));
  ASSERT_TRUE(saved.ok) << saved.error;
  // Zassetsu is now unused, but the file has the key, so it becomes 0 in its place. Dropping the
  // line instead would break this match, as would adding it at the end.
  EXPECT_NE(saved.bytes.find("SolarTerm=1\nZassetsu=0\nMoonPhase=3\n"), std::string::npos) << saved.bytes;
  EXPECT_NE(saved.bytes.find("Ics_01=family.ics\nIcs_02=school\\2027.ics\n"), std::string::npos) << saved.bytes;
}

TEST(PresetFileTest, PageKeysAreWrittenWhenUsedInASectionOfTheirOwn) {
  TempFolder folder;
  LayoutSettings s = FilledSettings();
  ASSERT_TRUE(SavePreset(s, folder.file("page.cfg")).ok);
  // FilledSettings sets no page, so not even the heading may be written.
  EXPECT_EQ(ReadBytes(folder.file("page.cfg")).find("[Page]"), std::string::npos);

  // Width, height and bleed, as the expected lines below show.
  s.page = {794, 1123, 3};
  ASSERT_TRUE(SavePreset(s, folder.file("page.cfg")).ok);
  const std::string bytes = ReadBytes(folder.file("page.cfg"));
  // The file already has its other sections, so the new [Page] has to come behind them.
  EXPECT_TRUE(bytes.ends_with("[Page]\r\nWidth=794\r\nHeight=1123\r\nBleed=3\r\n")) << bytes;
  LayoutSettings loaded = Defaults(2010);
  ASSERT_TRUE(LoadPresetFile(loaded, folder.file("page.cfg")));
  EXPECT_EQ(loaded, s);
}

TEST(PresetFileTest, PictureFitKeysFollowTheirSectionsKeys) {
  TempFolder folder;
  LayoutSettings s = FilledSettings();
  s.month.pict = "m%M.jpg";
  s.month.fit = 1;
  s.day.fit = 1;
  // Index 1 is the second picture, so its keys end in _02; the zeros around it must leave no keys.
  s.add.width = {0, 120, 0, 0, 0};
  s.add.height = {0, 90, 0, 0, 0};
  s.add.fit = {0, 2, 0, 0, 0};
  ASSERT_TRUE(SavePreset(s, folder.file("fit.cfg")).ok);
  const std::string bytes = ReadBytes(folder.file("fit.cfg"));
  // Month's Fit stands behind its twelve pictures and closes the section.
  EXPECT_NE(bytes.find("Pict_12=m11.bmp\r\nFit=1\r\n\r\n[Day]"), std::string::npos) << bytes;
  // In [Day] the Fit key comes ahead of the calendar keys, not at the end of the section.
  EXPECT_NE(bytes.find("DateStr=1\r\nFit=1\r\nHolidayName=1\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Top_05=-15\r\nWidth_02=120\r\nHeight_02=90\r\nFit_02=2\r\n"), std::string::npos);

  LayoutSettings loaded = Defaults(2010);
  ASSERT_EQ(LoadPresetFile(loaded, folder.file("fit.cfg")), PresetLoad::Loaded);
  EXPECT_EQ(loaded, s);

  // Set back to own size, a key the file has is written as 0.
  s.month.fit = 0;
  // The file still has Fit_02=2 from the save before. If the save merely skipped the unused value,
  // the old line would remain and bring the 2 back.
  s.add.fit[1] = 0;
  ASSERT_TRUE(SavePreset(s, folder.file("fit.cfg")).ok);
  // loaded still holds the fits 1 and 2 of the load before, so equality shows that the zeros were
  // read.
  ASSERT_EQ(LoadPresetFile(loaded, folder.file("fit.cfg")), PresetLoad::Loaded);
  EXPECT_EQ(loaded, s);
}

// A month's own fit and crop and an extra picture's crop are written only
// where set; a crop that is no four numbers with an area reads as none,
// and a fit key the file lacks leaves the month to Month.Fit.
TEST(PresetFileTest, FramingKeysAreWrittenWhenSetAndABadCropReadsAsNone) {
  TempFolder folder;
  LayoutSettings s = FilledSettings();
  // Index 6 is the seventh month, hence Fit_07 and Crop_07 below.
  s.month.fitByMonth[6] = 1;
  s.month.cropByMonth[6] = {0, 0, 3000, 1187};
  s.add.crop[1] = {5, 6, 7, 8};
  ASSERT_TRUE(SavePreset(s, folder.file("framing.cfg")).ok);
  const std::string bytes = ReadBytes(folder.file("framing.cfg"));
  EXPECT_NE(bytes.find("Pict_12=m11.bmp\r\nFit_07=1\r\nCrop_07=0,0,3000,1187\r\n\r\n[Day]"), std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find("Top_05=-15\r\nCrop_02=5,6,7,8\r\n"), std::string::npos) << bytes;
  // Checks both ends of the month range and the last extra picture, where a slip by one in the
  // numbering would show.
  for (const char* unused : {"Fit_01", "Crop_01", "Fit_12", "Crop_12", "Crop_05"}) {
    EXPECT_EQ(bytes.find(unused), std::string::npos) << unused;
  }
  LayoutSettings loaded = Defaults(2010);
  ASSERT_EQ(LoadPresetFile(loaded, folder.file("framing.cfg")), PresetLoad::Loaded);
  EXPECT_EQ(loaded, s);

  loaded = LoadBytes(folder,
                     "[Month]\r\nFit=2\r\nFit_05=1\r\nCrop_03=10,20,abc,5\r\nCrop_04=1,2,0,3\r\n"
                     "Crop_05= 4,5,6,7\r\nCrop_06=1,2,3,4 # note\r\n[Add]\r\nCrop_01=1,2,3\r\n");
  EXPECT_EQ(loaded.month.fit, 2);
  // Fit_05 sets index 4 for that month alone, and Month.Fit stays 2.
  EXPECT_EQ(loaded.month.fitByMonth[4], 1);
  // -1 means that the month has no fit of its own. 0 cannot say that, since 0 is itself a fit: own
  // size.
  EXPECT_EQ(loaded.month.fitByMonth[0], -1);
  // One part that is no number, "abc", makes the whole crop none; the good numbers beside it are
  // not kept.
  EXPECT_TRUE(loaded.month.cropByMonth[2].empty());
  // 1,2,0,3 has a width of 0 and so no area.
  EXPECT_TRUE(loaded.month.cropByMonth[3].empty());
  // Cleaned as a text is: spaces ahead and a note after "#" go.
  EXPECT_EQ(loaded.month.cropByMonth[4], (PictureCrop{4, 5, 6, 7}));
  EXPECT_EQ(loaded.month.cropByMonth[5], (PictureCrop{1, 2, 3, 4}));
  // Three numbers are one too few.
  EXPECT_TRUE(loaded.add.crop[0].empty());
}

// The sample presets use none of the framing keys: a save writes none of
// them, and saving the saved file again changes no byte.
TEST(PresetFileTest, PresetsWithoutFramingKeysSaveWithoutThem) {
  // The environment must hold HIYOMI_SOURCE_DIR, the folder in which sample/config lies.
  const fs::path config = fs::path(std::getenv("HIYOMI_SOURCE_DIR")) / "sample/config";
  int presets = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(config)) {
    LayoutSettings settings;
    const std::string bytes = ReadBytes(entry.path().string());
    LoadPresetBytes(settings, bytes);
    // Composes over the preset's own bytes, as a save onto it would, but leaves the sample on disk
    // untouched.
    const PresetBytes saved = ComposePresetFile(settings, IniFile::FromBytes(bytes));
    ASSERT_TRUE(saved.ok) << entry.path() << ": " << saved.error;
    for (const char* key : {"Crop_", "Fit_01", "Fit_12"}) {
      // A key the sample itself has is rightly kept by the save, so it is not looked for.
      if (bytes.find(key) != std::string::npos) continue;
      EXPECT_EQ(saved.bytes.find(key), std::string::npos) << entry.path() << " " << key;
    }
    // The second save starts from the result of the first. A key that moved or was added once more
    // would make the two differ.
    const PresetBytes again = ComposePresetFile(settings, IniFile::FromBytes(saved.bytes));
    // Compares with == inside EXPECT_TRUE so that a failure names the preset instead of printing
    // two whole files.
    EXPECT_TRUE(again.bytes == saved.bytes) << entry.path();
    ++presets;
  }
  // Without this an empty or wrong folder would pass, since the loop would have nothing to check.
  EXPECT_GE(presets, 4);
}

// The cover and the small months are sections of their own after the
// others, each key written when it says more than its absence.
TEST(PresetFileTest, CoverAndSmallMonthsRoundTrip) {
  TempFolder folder;
  LayoutSettings s = FilledSettings();
  // 24 and 16 appear in no line of the expected bytes, and neither does 364 in the small months:
  // they are what a load gives without the key. The comparison after the load shows that they come
  // back.
  s.cover = {"表紙.jpg", 10, -20, 300, 200, 1, {1, 2, 300, 200}, "%Y年", 24, 16, 60};
  s.mini = {1, 5, 6, 364, 7, 80};
  ASSERT_TRUE(SavePreset(s, folder.file("cover.cfg")).ok);
  const std::string bytes = ReadBytes(folder.file("cover.cfg"));
  // The second byte of the first character in Pict is 0x5C, the code of a backslash. It belongs to
  // the character and must be written as it stands.
  EXPECT_NE(bytes.find("Top_05=-15\r\n\r\n[Cover]\r\nPict=\x95\x5c\x8e\x86.jpg\r\nLeft=10\r\nTop=-20\r\n"
                       "Width=300\r\nHeight=200\r\nFit=1\r\nCrop=1,2,300,200\r\nTitle=%Y\x94\x4e\r\n"
                       "TitleSize=60\r\n\r\n[Mini]\r\nShow=1\r\nPrevLeft=5\r\nPrevTop=6\r\nNextTop=7\r\nSize=80\r\n"),
            std::string::npos)
      << bytes;
  LayoutSettings loaded = Defaults(2010);
  ASSERT_EQ(LoadPresetFile(loaded, folder.file("cover.cfg")), PresetLoad::Loaded);
  EXPECT_EQ(loaded, s);

  // An empty title is kept as no title, not read as the default.
  s.cover.title.clear();
  // Goes over the same file, whose Title line has to become empty. A missing line would bring the
  // default title back.
  ASSERT_TRUE(SavePreset(s, folder.file("cover.cfg")).ok);
  ASSERT_EQ(LoadPresetFile(loaded, folder.file("cover.cfg")), PresetLoad::Loaded);
  EXPECT_EQ(loaded.cover.title, "");
}

// A preset without a cover or small months saves without their sections.
TEST(PresetFileTest, SamplePresetsWithoutThemSaveWithoutCoverOrSmallMonths) {
  const fs::path config = fs::path(std::getenv("HIYOMI_SOURCE_DIR")) / "sample/config";
  for (const fs::directory_entry& entry : fs::directory_iterator(config)) {
    LayoutSettings settings;
    const std::string bytes = ReadBytes(entry.path().string());
    // A preset with one of the sections would rightly keep it, so it says nothing here.
    if (bytes.find("[Cover]") != std::string::npos || bytes.find("[Mini]") != std::string::npos) continue;
    LoadPresetBytes(settings, bytes);
    // Without the section a load must give exactly the values of a new Cover. Any other value
    // would count as set and be written by the next save.
    EXPECT_EQ(settings.cover, LayoutSettings::Cover{}) << entry.path();
    EXPECT_EQ(settings.mini, LayoutSettings::Mini{}) << entry.path();
    const PresetBytes saved = ComposePresetFile(settings, IniFile::FromBytes(bytes));
    ASSERT_TRUE(saved.ok) << entry.path() << ": " << saved.error;
    for (const char* section : {"[Cover]", "[Mini]"}) {
      EXPECT_EQ(saved.bytes.find(section), std::string::npos) << entry.path() << " " << section;
    }
  }
}

TEST(PresetFileTest, JapaneseValuesRoundTripInCp932) {
  TempFolder folder;
  // A save makes no folders, so config has to exist first.
  fs::create_directory(folder.path() / "config");
  const std::string name = "季節の写真.cfg";
  const LayoutSettings saved = FilledSettings();
  // LoadPreset and ListPresets take the folder above config, while SavePreset takes the full path.
  ASSERT_TRUE(SavePreset(saved, folder.dir() + "config/" + name).ok);

  const std::string bytes = ReadBytes(folder.dir() + "config/" + name);
  // No byte order mark: the values all fit CP932, so the file stays in it.
  EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(bytes.find("Pict_black=\x95\xBD\x93\xFA.bmp\r\n"), std::string::npos);  // 平日

  // The list gives names with their ending and without the folder. It also shows that the save
  // left no second preset beside the new one.
  EXPECT_EQ(ListPresets(folder.dir()), std::vector<std::string>{name});
  LayoutSettings loaded;
  // Set before the load, because the file holds no year and the comparison covers it.
  loaded.year = 2010;
  EXPECT_EQ(LoadPreset(loaded, folder.dir(), name), PresetLoad::Loaded);
  EXPECT_EQ(loaded, saved);
}

TEST(PresetFileTest, AValueCp932CannotHoldIsKeptByWritingUtf8) {
  TempFolder folder;
  LayoutSettings saved = FilledSettings();
  // The first character and the emoji have no code in CP932, so this value alone turns the file
  // into UTF-8.
  saved.day.pictRed = "𠮷野家😀.png";
  // Some conversions turn the yen sign into 0x5C, a backslash in CP932. That would make a
  // different path of the name, so it has to come back as a yen sign.
  saved.add.pict[1] = "¥100.bmp";
  ASSERT_TRUE(SavePreset(saved, folder.file("u.cfg")).ok);
  EXPECT_EQ(ReadBytes(folder.file("u.cfg")).substr(0, 3), "\xEF\xBB\xBF");

  LayoutSettings loaded;
  loaded.year = 2010;
  EXPECT_EQ(LoadPresetFile(loaded, folder.file("u.cfg")), PresetLoad::Loaded);
  EXPECT_EQ(loaded, saved);
}

TEST(PresetFileTest, SavingKeepsEveryOtherLineOfAnExistingFile) {
  TempFolder folder;
  const std::string path = folder.file("keep.cfg");
  // The order of keys differs from that of a new file: Pict_01 stands ahead of Left and FontSize
  // opens [Day]. The match below shows that the old places win.
  WriteBytes(path,
             "; my layout\r\n"
             "[Month]\r\n"
             "Pict_01=\x88\xEA\x8C\x8E.bmp\r\n"  // 一月
             "Left=1\r\n"
             "[Day]\r\n"
             "FontSize=20\r\n"
             "Font=Gothic\r\n"
             "Str=1\r\n"
             "[Extra]\r\n"
             "Note=kept\r\n");
  const LayoutSettings saved = FilledSettings();
  ASSERT_TRUE(SavePreset(saved, path).ok);

  // The keys of the layout take its values, in their places; every other
  // line stays.
  const std::string bytes = ReadBytes(path);
  // Each entry spans neighbouring lines where the place matters: Left=1 became 32 directly behind
  // Pict_01, and no new key was put between them.
  for (const char* line : {"; my layout\r\n", "[Month]\r\nPict_01=m0.bmp\r\nLeft=32\r\n",
                           "[Day]\r\nFontSize=18\r\n", "[Extra]\r\nNote=kept\r\n"}) {
    EXPECT_NE(bytes.find(line), std::string::npos) << line;
  }
  LayoutSettings loaded;
  loaded.year = 2010;
  EXPECT_EQ(LoadPresetFile(loaded, path), PresetLoad::Loaded);
  // The keys the old file lacked were added too, or the load would give defaults for them.
  EXPECT_EQ(loaded, saved);
}

TEST(PresetFileTest, AFailedSaveLeavesTheOldFileWholeAndSaysSo) {
  TempFolder folder;
  const std::string path = folder.file("old.cfg");
  const std::string old = "[Day]\r\nCol=7\r\n";
  WriteBytes(path, old);

  LayoutSettings broken = FilledSettings();
  // Written as it is, this name would end its line and open a second [Month] in the file.
  broken.day.pictBlue = "a\r\n[Month]\r\nLeft=9";
  const FileWriteResult refused = SavePreset(broken, path);
  EXPECT_FALSE(refused.ok);
  // The message names the key, so the user can find the value that stopped the save.
  EXPECT_NE(refused.error.find("Pict_blue"), std::string::npos);
  // One bad value refuses everything: the good ones must not have reached the file either.
  EXPECT_EQ(ReadBytes(path), old);

  // The folder is missing; the save reports it and does not create it.
  const FileWriteResult noFolder = SavePreset(FilledSettings(), folder.file("none/p.cfg"));
  EXPECT_FALSE(noFolder.ok);
  EXPECT_FALSE(noFolder.error.empty());
  EXPECT_FALSE(fs::exists(folder.path() / "none"));

  // A folder stands where the file should go. It must be neither removed nor replaced.
  fs::create_directory(folder.path() / "dir.cfg");
  EXPECT_FALSE(SavePreset(FilledSettings(), folder.file("dir.cfg")).ok);
  EXPECT_TRUE(fs::is_directory(folder.path() / "dir.cfg"));
}

// One broken file and what a load makes of it. expect changes Defaults(2010) where the file still
// holds something readable; an empty function means that nothing in it counts.
struct GarbageCase {
  const char* name;
  std::function<std::string()> bytes;  // built when the case runs: some are large
  std::function<void(LayoutSettings&)> expect;  // changes to the defaults
};

// gtest calls this to show the parameter; otherwise it would print the raw bytes of the struct.
void PrintTo(const GarbageCase& g, std::ostream* os) { *os << g.name; }

std::string RandomBytes(std::size_t size) {
  // The fixed seed gives the same bytes on each run, and the standard fixes what mt19937 produces,
  // so a failure can be repeated elsewhere.
  std::mt19937 random(20070101);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string TenMegabytesOfLines() {
  std::string big = "[Day]\r\n";
  while (big.size() < 10 * 1024 * 1024) big += "Filler=0123456789abcdef\r\n";
  // The one known key is the last line, so the load gives 5 only if it reads past all the filler.
  return big + "Col=5\r\n";
}

const GarbageCase kGarbageCases[] = {
    {"binary", [] { return RandomBytes(256 * 1024); }, [](LayoutSettings&) {}},
    {"ten_megabytes_in_one_line", [] { return std::string(10 * 1024 * 1024, 'x'); },
     [](LayoutSettings&) {}},
    {"ten_megabytes_of_lines", TenMegabytesOfLines, [](LayoutSettings& s) { s.day.col = 5; }},
    {"lines_without_equals", [] { return std::string("[Day]\nCol\nCol 5\n=9\nSpacer=2\n"); },
     [](LayoutSettings& s) { s.day.spacer = 2; }},
    {"key_without_section", [] { return std::string("Col=5\n[Month]\nLeft=1\n"); },
     [](LayoutSettings& s) { s.month.left = 1; }},
    {"value_of_10000_bytes", [] { return "[Day]\nFont=" + std::string(10000, 'a') + "\n"; },
     [](LayoutSettings& s) { s.day.font = std::string(255, 'a'); }},
    {"numbers_beyond_32_bits",
     [] { return std::string("[Day]\nCol=99999999999999999999\n[Month]\nLeft=-4294967296\n"); },
     [](LayoutSettings& s) {
       // Too large for an int, so the value stops at the limit.
       s.day.col = INT_MAX;
       // -4294967296 is -2^32, whose lower 32 bits are all 0. Cutting it to an int would give 0;
       // the limit shows that it is held instead.
       s.month.left = INT_MIN;
     }},
    {"invalid_cp932", [] { return std::string("[Day]\nFont=\x80\xFF\x81\nCol=3\nPict_red=\x93"); },
     [](LayoutSettings& s) { s.day.col = 3; }},
    {"nul_bytes", [] { return std::string("[Day]\0Col=3\n", 12); }, [](LayoutSettings&) {}},
};

class PresetGarbageTest : public ::testing::TestWithParam<GarbageCase> {};

// Each file still counts as loaded, which LoadBytes checks; the damage costs only the values it
// hits. The font of 10000 bytes is cut to 255, and the NUL in "[Day]\0Col=3" ends no line, so Col
// stays part of the heading.
TEST_P(PresetGarbageTest, LoadsDefaultsWhereTheFileMakesNoSense) {
  TempFolder folder;
  LayoutSettings expected = Defaults(2010);
  GetParam().expect(expected);
  EXPECT_EQ(LoadBytes(folder, GetParam().bytes()), expected);
}

// Test names may hold letters, digits and underscores only, which is why the case names have no
// spaces.
INSTANTIATE_TEST_SUITE_P(Files, PresetGarbageTest, ::testing::ValuesIn(kGarbageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PresetFileTest, FilesTooLargeToBeAPresetAreNotRead) {
  TempFolder folder;
  const std::string path = folder.file("huge.cfg");
  WriteBytes(path, "[Day]\nCol=5\n");
  // One byte above the limit. Resizing fills the file with zeros, so no large buffer is needed in
  // memory.
  fs::resize_file(path, kMaxIniFileBytes + 1);
  LayoutSettings settings = FilledSettings();
  EXPECT_EQ(LoadPresetFile(settings, path), PresetLoad::Unreadable);
  // An unreadable preset resets the settings just as a missing one does.
  EXPECT_EQ(settings, Defaults(2010));
  // A save has to read the old file first to keep its lines. As that fails, it must not write, or
  // those lines would be lost.
  EXPECT_FALSE(SavePreset(FilledSettings(), path).ok);
  EXPECT_EQ(fs::file_size(path), kMaxIniFileBytes + 1);
}

// A place of the preset's name that is not a file is reported, not taken
// for a preset of defaults.
TEST(PresetFileTest, APresetThatIsNoFileIsUnreadable) {
  TempFolder folder;
  fs::create_directory(folder.path() / "dir.cfg");
  // A pipe without a writer would block a plain open, so the load has to see what it is before it
  // reads.
  ASSERT_EQ(mkfifo(folder.file("pipe.cfg").c_str(), 0644), 0);
  for (const char* name : {"dir.cfg", "pipe.cfg"}) {
    LayoutSettings settings = FilledSettings();
    EXPECT_EQ(LoadPresetFile(settings, folder.file(name)), PresetLoad::Unreadable) << name;
    EXPECT_EQ(settings, Defaults(2010)) << name;
  }
}

// One value that loading would alter. change puts it into otherwise good settings; field and
// reason are parts that the error text must contain.
struct LossyCase {
  const char* what;
  std::function<void(LayoutSettings&)> change;
  const char* field;
  const char* reason;
};

void PrintTo(const LossyCase& c, std::ostream* os) { *os << c.what; }

const LossyCase kLossyCases[] = {
    {"hash", [](LayoutSettings& s) { s.add.pict[0] = "photo#1.jpg"; }, "[Add] Pict_01", "what follows \"#\""},
    {"slashes", [](LayoutSettings& s) { s.day.pictRed = "//server/share/red.bmp"; }, "[Day] Pict_red", "what follows \"//\""},
    {"too_long", [](LayoutSettings& s) { s.month.pict = std::string(313, 'p'); }, "[Month] Pict", "beyond 255 bytes"},
    {"too_long_in_japanese", [](LayoutSettings& s) {
       // Emptied first, as FilledSettings already has a name there.
       s.day.pictBlue.clear();
       // Two bytes each in CP932, so 128 of them make 256, one more than the limit.
       for (int i = 0; i < 128; ++i) s.day.pictBlue += "写";
     },
     "[Day] Pict_blue", "beyond 255 bytes"},
    {"blank_at_the_end", [](LayoutSettings& s) { s.day.pictBlack = "black.bmp "; }, "[Day] Pict_black", "spaces at the end"},
    {"quotes", [](LayoutSettings& s) { s.add.pict[4] = "\"a.bmp\""; }, "[Add] Pict_05", "the \" at both ends"},
    {"calendar_key", [](LayoutSettings& s) { s.day.anniversaries = "days#2.txt"; }, "[Day] Anniversaries",
     "what follows \"#\""},
};

class LossySaveTest : public ::testing::TestWithParam<LossyCase> {};

// A value that would not read back as saved refuses the whole save and
// names the field and the reason; the file stays as it was.
TEST_P(LossySaveTest, IsRefusedNamingTheField) {
  TempFolder folder;
  const std::string path = folder.file("old.cfg");
  const std::string old = "[Day]\r\nCol=7\r\n";
  WriteBytes(path, old);
  LayoutSettings settings = FilledSettings();
  // The other values save without complaint in other tests, so a refusal comes from this change.
  GetParam().change(settings);

  const FileWriteResult result = SavePreset(settings, path);

  EXPECT_FALSE(result.ok);
  // Searches for section and key together, since names such as Pict_01 occur in more than one
  // section.
  EXPECT_NE(result.error.find(GetParam().field), std::string::npos) << result.error;
  EXPECT_NE(result.error.find(GetParam().reason), std::string::npos) << result.error;
  EXPECT_EQ(ReadBytes(path), old);
}

INSTANTIATE_TEST_SUITE_P(Values, LossySaveTest, ::testing::ValuesIn(kLossyCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(PresetFileTest, ValuesAtTheReadLimitAreSaved) {
  TempFolder folder;
  LayoutSettings saved = FilledSettings();
  // Exactly the 255 bytes that a load keeps; one more would be cut and so refused.
  saved.month.pict = std::string(255, 'p');
  saved.day.pictBlue.clear();
  // 127 characters make 254 bytes in CP932, although they take 381 in UTF-8. The limit must
  // therefore count bytes as the file stores them, not as the settings hold them.
  for (int i = 0; i < 127; ++i) saved.day.pictBlue += "写";
  ASSERT_TRUE(SavePreset(saved, folder.file("limit.cfg")).ok);
  LayoutSettings loaded;
  loaded.year = 2010;
  EXPECT_EQ(LoadPresetFile(loaded, folder.file("limit.cfg")), PresetLoad::Loaded);
  EXPECT_EQ(loaded, saved);
}

// When a value turns the file into UTF-8, the lines the save does not write
// read as they did before, also where a line holds bytes that are not CP932.
TEST(PresetFileTest, SwitchingToUtf8KeepsTheOtherLinesReadable) {
  TempFolder folder;
  const std::string path = folder.file("old.cfg");
  WriteBytes(path,
             "[Notes]\r\n"
             "Photo=\x8E\xCA\x90\x5E.jpg # \xFF\xFF\r\n"  // 写真.jpg and bytes that are no CP932
             "Face=\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\n");  // ＭＳ 明朝
  LayoutSettings saved = FilledSettings();
  // The emoji does not fit CP932 and so forces the switch for the whole file.
  saved.day.pictRed = "😀.png";

  ASSERT_TRUE(SavePreset(saved, path).ok);

  EXPECT_EQ(ReadBytes(path).substr(0, 3), "\xEF\xBB\xBF");
  const IniLoadResult file = LoadIniFile(path);
  std::string photo, face;
  // Read through ReadProfileValue, which decodes and cleans the value as a load does. The note
  // behind "#" is cut off, and the bytes in it that are no CP932 must not spoil the name ahead of
  // it.
  ReadProfileValue(nullptr, &photo, 256, "Notes", "Photo", 0, "", file.file);
  ReadProfileValue(nullptr, &face, 256, "Notes", "Face", 0, "", file.file);
  EXPECT_EQ(photo, "写真.jpg");
  // This line is plain CP932. Left in its old bytes without a way to tell, it would be misread as
  // UTF-8.
  EXPECT_EQ(face, "ＭＳ 明朝");
  LayoutSettings loaded;
  loaded.year = 2010;
  EXPECT_EQ(LoadPresetFile(loaded, path), PresetLoad::Loaded);
  // The file had no layout section before, so all of the preset's keys were added behind [Notes].
  EXPECT_EQ(loaded, saved);
}

}  // namespace
}  // namespace hiyomi
