#include "layout/preset_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "layout/ini_file.h"
#include "layout/picture_crop.h"
#include "layout/preset_fields.h"
#include "layout/preset_file.h"

namespace hiyomi {
namespace {

// Gives the row's field a value other than its default, one that a preset
// holds as it is.
void ChangeField(const PresetRow& row, LayoutSettings& settings) {
  if (row.text) {
    row.text(settings) += "値.bmp";
  } else if (row.crop) {
    row.crop(settings) = {-3, 4, 500, 300};
  } else if (row.value == PresetValue::Flag) {
    row.number(settings) = row.number(settings) == 0 ? 1 : 0;
  } else {
    row.number(settings) += 7;
  }
}

// The differences as "[Section] Key = value", texts marked.
std::vector<std::string> Described(const std::vector<FieldDifference>& differences) {
  std::vector<std::string> described;
  for (const FieldDifference& d : differences) {
    described.push_back(d.field.name + " = " + (d.field.text ? "text " : "") + d.valueInA);
  }
  return described;
}

// A layout in which every field has a value other than its default.
LayoutSettings EveryFieldSet() {
  LayoutSettings s;
  s.month = {.height = 31, .left = 32, .top = -33, .width = 34, .pict = "写真\\%M月.jpg", .fit = 2};
  for (std::size_t i = 0; i < 12; ++i) {
    const int n = static_cast<int>(i);
    s.month.pictByMonth[i] = std::to_string(i + 1) + "月.png";
    s.month.fitByMonth[i] = n % 3;
    s.month.cropByMonth[i] = {n, -n, 100 + n, 50 + n};
  }
  s.day = {.fontSize = 18, .text2 = 2, .font = "ＭＳ 明朝", .pictBlack = "平日.bmp", .pictRed = "土曜.bmp",
           .pictBlue = "日曜.bmp", .width = 21, .top = 22, .height = 23, .left = -24, .line = 1, .direction = 1,
           .head = 1, .col = 7, .spacer = 3, .space = 1, .str = 1, .dateStr = 1, .currentLaw = 1, .fit = 1,
           .holidayName = 1, .rokuyo = 1, .weekStart = 1, .headSize = 18, .headLeft = -5, .headTop = 6,
           .headEra = 1, .anniversaries = "記念日.txt", .solarTerm = 1, .zassetsu = 2, .moonPhase = 3,
           .moonAge = 4, .dayKanshi = 5, .almanacSize = 12, .headKanshi = 2, .headZodiac = 1,
           .ics = {"家族.ics", "予定\\学校.ics"}};
  s.add.top = {11, 12, 13, 14, -15};
  s.add.left = {41, 42, 43, 44, 45};
  s.add.pict = {"a1.bmp", "a2.bmp", "追加\\%M.png", "a4.bmp", "😀.png"};
  s.add.width = {51, 52, 53, 54, 55};
  s.add.height = {61, 62, 63, 64, 65};
  s.add.fit = {2, 1, 2, 1, 2};
  s.add.crop = {PictureCrop{1, 2, 3, 4}, {5, 6, 7, 8}, {0, 0, 640, 480}, {-9, 9, 10, 10}, {7, 7, 7, 7}};
  s.year = 2027;
  return s;
}

// Each field alone differs under its own name, and no other field with it.
TEST(PresetTableTest, TheDifferenceOfEveryStoredFieldNamesThatFieldAlone) {
  const LayoutSettings defaults;
  for (const PresetRow& row : PresetTable()) {
    LayoutSettings changed = defaults;
    ChangeField(row, changed);
    const std::vector<FieldDifference> differences = DifferingPresetFields(changed, defaults);
    if (!row.stored()) {
      EXPECT_TRUE(differences.empty()) << row.key;
      continue;
    }
    const std::string value = row.text   ? "text " + row.text(changed)
                              : row.crop ? FormatCrop(row.crop(changed))
                                         : std::to_string(row.number(changed));
    EXPECT_EQ(Described(differences), std::vector<std::string>{row.name() + " = " + value});
  }
}

// Each field alone, set away from its default, is written into a new file
// and reads back; saving it again into that file changes no byte.
TEST(PresetTableTest, EveryStoredFieldAloneSurvivesASave) {
  for (const PresetRow& row : PresetTable()) {
    if (!row.stored()) continue;
    LayoutSettings saved;
    ChangeField(row, saved);
    const PresetBytes composed = ComposePresetFile(saved, IniFile());
    ASSERT_TRUE(composed.ok) << row.name() << ": " << composed.error;

    LayoutSettings loaded;
    LoadPresetBytes(loaded, composed.bytes);
    EXPECT_EQ(loaded, saved) << row.name();
    const PresetBytes again = ComposePresetFile(saved, IniFile::FromBytes(composed.bytes));
    EXPECT_EQ(again.bytes, composed.bytes) << row.name();
  }
}

// A layout with every field set comes back whole, also from the file it
// was saved into before, which a second save leaves byte for byte.
TEST(PresetTableTest, ALayoutWithEveryFieldSetComesBackWhole) {
  const LayoutSettings saved = EveryFieldSet();
  const PresetBytes first = ComposePresetFile(saved, IniFile());
  ASSERT_TRUE(first.ok) << first.error;
  LayoutSettings loaded;
  loaded.year = saved.year;
  LoadPresetBytes(loaded, first.bytes);
  EXPECT_EQ(loaded, saved);

  const PresetBytes second = ComposePresetFile(loaded, IniFile::FromBytes(first.bytes));
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(second.bytes, first.bytes);
}

// Only 1 is written as "1", for the calendar's flags as for the older ones,
// so a flag holding another number saves as off instead of failing the save.
TEST(PresetTableTest, EveryFlagOtherThanOneSavesAsOff) {
  LayoutSettings saved = EveryFieldSet();
  saved.day.holidayName = 2;
  saved.day.rokuyo = -1;
  saved.day.headEra = 2;
  saved.day.space = 2;
  const PresetBytes composed = ComposePresetFile(saved, IniFile());
  ASSERT_TRUE(composed.ok) << composed.error;
  EXPECT_NE(composed.bytes.find("\r\nSpace=0\r\n"), std::string::npos) << composed.bytes;
  for (const char* key : {"HolidayName", "Rokuyo", "HeadEra"}) {
    EXPECT_EQ(composed.bytes.find(key), std::string::npos) << key;
  }

  LayoutSettings expected = saved;
  expected.day.holidayName = expected.day.rokuyo = expected.day.headEra = expected.day.space = 0;
  LayoutSettings loaded;
  loaded.year = saved.year;
  LoadPresetBytes(loaded, composed.bytes);
  EXPECT_EQ(loaded, expected);
}

}  // namespace
}  // namespace hiyomi
