#include "preset_file.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cp932.h"
#include "ini_file.h"
#include "message_text.h"
#include "preset_fields.h"
#include "preset_folder.h"
#include "profile_read.h"

namespace hiyomi {

namespace {

// The most bytes a string value read from a preset holds.
constexpr std::size_t kPresetValueBytes = 255;

// Two-digit key names with a prefix: "Pict_01", "Left_05".
std::string NumberedKey(std::string_view prefix, std::size_t number) {
  std::string key(prefix);
  key += static_cast<char>('0' + number / 10);
  key += static_cast<char>('0' + number % 10);
  return key;
}

// Reads the values of a file, or, made with Collecting, only notes which
// keys are read and gives their defaults.
class PresetReader {
 public:
  explicit PresetReader(const IniFile& file) : file_(&file) {}
  static PresetReader Collecting(std::vector<IniKey>& keys) { return PresetReader(keys); }

  int Int(std::string_view section, std::string_view key, int defaultValue = 0) const {
    int value = defaultValue;
    if (Read(section, key)) ReadProfileValue(&value, nullptr, 0, section, key, defaultValue, "", *file_);
    return value;
  }

  int Flag(std::string_view section, std::string_view key) const {
    return Int(section, key) != 0 ? 1 : 0;
  }

  std::string Text(std::string_view section, std::string_view key) const {
    std::string text;
    if (Read(section, key)) ReadProfileValue(nullptr, &text, 256, section, key, 0, "", *file_);
    return text;
  }

 private:
  explicit PresetReader(std::vector<IniKey>& keys) : keys_(&keys) {}

  // Whether the value is to be read from the file.
  bool Read(std::string_view section, std::string_view key) const {
    if (keys_ == nullptr) return true;
    keys_->push_back({std::string(section), std::string(key)});
    return false;
  }

  const IniFile* file_ = nullptr;
  std::vector<IniKey>* keys_ = nullptr;
};

// Collects the writes of one save; the first value that cannot be stored
// makes the whole save fail.
class PresetWriter {
 public:
  explicit PresetWriter(IniFile& file) : file_(file) {}

  void Int(std::string_view section, std::string_view key, int value) {
    Text(section, key, std::to_string(value));
  }

  // A key that older presets do not have, where 0 means what its absence
  // means: written when it says more than that or the file has it already,
  // so a preset that does not use it keeps its old bytes.
  void NewInt(std::string_view section, std::string_view key, int value) {
    if (value != 0 || file_.Find(section, key)) Int(section, key, value);
  }

  // The same for a text whose absence means empty.
  void NewText(std::string_view section, std::string_view key, std::string_view value) {
    if (!value.empty() || file_.Find(section, key)) Text(section, key, value);
  }

  void Flag(std::string_view section, std::string_view key, int value) {
    Text(section, key, value == 1 ? "1" : "0");
  }

  void Text(std::string_view section, std::string_view key, std::string_view value) {
    if (!error_.empty() || file_.SetText(section, key, value)) return;
    error_ = FillMessage(MessageText("Message", "a value with a line break or an invalid character cannot be saved: [%1] %2"),
                         {section, key});
  }

  // A text that is written when it holds something or the file already
  // has the key, so an empty value adds no line of its own.
  void OptionalText(std::string_view section, std::string_view key, std::string_view value) {
    if (!value.empty() || file_.Find(section, key)) Text(section, key, value);
  }

  const std::string& error() const { return error_; }

 private:
  IniFile& file_;
  std::string error_;
};

void WriteSettings(const LayoutSettings& s, PresetWriter& w) {
  w.Int("Month", "Height", s.month.height);
  w.Int("Month", "Left", s.month.left);
  w.Int("Month", "Top", s.month.top);
  w.Int("Month", "Width", s.month.width);
  w.Text("Month", "Pict", s.month.pict);
  for (std::size_t i = 0; i < s.month.pictByMonth.size(); ++i) {
    w.OptionalText("Month", NumberedKey("Pict_", i + 1), s.month.pictByMonth[i]);
  }
  w.NewInt("Month", "Fit", s.month.fit);

  w.Int("Day", "Spacer", s.day.spacer);
  w.Text("Day", "Pict_black", s.day.pictBlack);
  w.Text("Day", "Pict_red", s.day.pictRed);
  w.Text("Day", "Pict_blue", s.day.pictBlue);
  w.Int("Day", "Height", s.day.height);
  w.Int("Day", "Left", s.day.left);
  w.Int("Day", "Top", s.day.top);
  w.Int("Day", "Width", s.day.width);
  w.Flag("Day", "Line", s.day.line);
  w.Flag("Day", "Direction", s.day.direction);
  w.Flag("Day", "Head", s.day.head);
  w.Int("Day", "Col", s.day.col);
  w.Flag("Day", "CurrentLaw", s.day.currentLaw);
  // The keys that a save once left out, so that a saved layout came back
  // without its font, text position and day-text options.
  w.OptionalText("Day", "Font", s.day.font);
  w.Int("Day", "FontSize", s.day.fontSize);
  w.Int("Day", "Text_2", s.day.text2);
  w.Flag("Day", "Space", s.day.space);
  w.Flag("Day", "Str", s.day.str);
  w.Flag("Day", "DateStr", s.day.dateStr);
  w.NewInt("Day", "Fit", s.day.fit);
  w.NewInt("Day", "HolidayName", s.day.holidayName);
  w.NewInt("Day", "Rokuyo", s.day.rokuyo);
  w.NewInt("Day", "WeekStart", s.day.weekStart);
  w.NewInt("Day", "HeadSize", s.day.headSize);
  w.NewInt("Day", "HeadLeft", s.day.headLeft);
  w.NewInt("Day", "HeadTop", s.day.headTop);
  w.NewInt("Day", "HeadEra", s.day.headEra);
  w.NewText("Day", "Anniversaries", s.day.anniversaries);

  for (std::size_t i = 0; i < s.add.pict.size(); ++i) {
    w.Text("Add", NumberedKey("Pict_", i + 1), s.add.pict[i]);
  }
  for (std::size_t i = 0; i < s.add.left.size(); ++i) {
    w.Int("Add", NumberedKey("Left_", i + 1), s.add.left[i]);
  }
  for (std::size_t i = 0; i < s.add.top.size(); ++i) {
    w.Int("Add", NumberedKey("Top_", i + 1), s.add.top[i]);
  }
  for (std::size_t i = 0; i < s.add.width.size(); ++i) {
    w.NewInt("Add", NumberedKey("Width_", i + 1), s.add.width[i]);
    w.NewInt("Add", NumberedKey("Height_", i + 1), s.add.height[i]);
    w.NewInt("Add", NumberedKey("Fit_", i + 1), s.add.fit[i]);
  }
}

void ReadFields(LayoutSettings& settings, const PresetReader& r) {
  LayoutSettings::Month& month = settings.month;
  LayoutSettings::Day& day = settings.day;
  LayoutSettings::Add& add = settings.add;

  month.height = r.Int("Month", "Height");
  month.left = r.Int("Month", "Left");
  month.top = r.Int("Month", "Top");
  month.width = r.Int("Month", "Width");
  for (std::size_t i = 0; i < month.pictByMonth.size(); ++i) {
    month.pictByMonth[i] = r.Text("Month", NumberedKey("Pict_", i + 1));
  }
  month.pict = r.Text("Month", "Pict");
  month.fit = r.Int("Month", "Fit");

  day.spacer = r.Int("Day", "Spacer");
  day.fontSize = r.Int("Day", "FontSize", 4);
  day.text2 = r.Int("Day", "Text_2");
  day.font = r.Text("Day", "Font");
  day.pictBlack = r.Text("Day", "Pict_black");
  day.pictRed = r.Text("Day", "Pict_red");
  day.pictBlue = r.Text("Day", "Pict_blue");
  day.height = r.Int("Day", "Height");
  day.left = r.Int("Day", "Left");
  day.top = r.Int("Day", "Top");
  day.width = r.Int("Day", "Width");
  day.line = r.Flag("Day", "Line");
  day.direction = r.Flag("Day", "Direction");
  day.head = r.Flag("Day", "Head");
  day.space = r.Flag("Day", "Space");
  day.str = r.Flag("Day", "Str");
  day.dateStr = r.Flag("Day", "DateStr");
  day.col = r.Int("Day", "Col");
  day.currentLaw = r.Flag("Day", "CurrentLaw");
  day.fit = r.Int("Day", "Fit");
  day.holidayName = r.Flag("Day", "HolidayName");
  day.rokuyo = r.Flag("Day", "Rokuyo");
  day.weekStart = r.Int("Day", "WeekStart");
  day.headSize = r.Int("Day", "HeadSize");
  day.headLeft = r.Int("Day", "HeadLeft");
  day.headTop = r.Int("Day", "HeadTop");
  day.headEra = r.Flag("Day", "HeadEra");
  day.anniversaries = r.Text("Day", "Anniversaries");

  for (std::size_t i = 0; i < add.pict.size(); ++i) {
    add.pict[i] = r.Text("Add", NumberedKey("Pict_", i + 1));
  }
  for (std::size_t i = 0; i < add.left.size(); ++i) {
    add.left[i] = r.Int("Add", NumberedKey("Left_", i + 1));
  }
  for (std::size_t i = 0; i < add.top.size(); ++i) {
    add.top[i] = r.Int("Add", NumberedKey("Top_", i + 1));
  }
  for (std::size_t i = 0; i < add.width.size(); ++i) {
    add.width[i] = r.Int("Add", NumberedKey("Width_", i + 1));
    add.height[i] = r.Int("Add", NumberedKey("Height_", i + 1));
    add.fit[i] = r.Int("Add", NumberedKey("Fit_", i + 1));
  }
}

// Every field a preset holds, from the file. The lines of the keys read are
// picked out in one pass first, so that a large file is not searched once
// for every key.
void ReadPreset(LayoutSettings& settings, const IniFile& file) {
  std::vector<IniKey> keys;
  LayoutSettings ignored;
  ReadFields(ignored, PresetReader::Collecting(keys));
  ReadFields(settings, PresetReader(file.Extract(keys)));
}

// What a load of the saved file must give: the saved values, flags as
// they are written.
LayoutSettings ExpectedAfterSave(const LayoutSettings& saved) {
  LayoutSettings expected = saved;
  expected.year = LayoutSettings().year;
  for (int* flag : {&expected.day.line, &expected.day.direction, &expected.day.head, &expected.day.currentLaw,
                    &expected.day.space, &expected.day.str, &expected.day.dateStr}) {
    *flag = *flag == 1 ? 1 : 0;
  }
  return expected;
}

// Why a value would not read back as written.
std::string WhyChanged(const PresetField& field, const std::string& value) {
  if (!field.text) return MessageText("Message", "the value changes when it is read back");
  if (Utf8PrefixByCp932Size(value, kPresetValueBytes).size() < value.size()) {
    return FillMessage(MessageText("Message", "what goes beyond %1 bytes is not read"),
                       {std::to_string(kPresetValueBytes)});
  }
  if (value.find('#') != std::string::npos) return MessageText("Message", "what follows \"#\" is not read");
  if (value.find("//") != std::string::npos) return MessageText("Message", "what follows \"//\" is not read");
  if (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
    return MessageText("Message", "spaces at the end are not read");
  }
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return MessageText("Message", "the \" at both ends are not read");
  }
  return MessageText("Message", "the value changes when it is read back");
}

std::string LossySaveError(const std::vector<FieldDifference>& differences) {
  std::string error = MessageText("Message", "not saved: values would change when the file is read back:");
  for (const FieldDifference& difference : differences) {
    error += "\n" + difference.field.name + ": " + WhyChanged(difference.field, difference.valueInA);
  }
  if (differences.empty()) error += "\n" + MessageText("Message", "the value changes when it is read back");
  return error;
}

PresetLoad StatusOf(IniLoadResult::Status status) {
  switch (status) {
    case IniLoadResult::Status::Loaded:
      return PresetLoad::Loaded;
    case IniLoadResult::Status::Missing:
      return PresetLoad::Missing;
    case IniLoadResult::Status::Unreadable:
      break;
  }
  return PresetLoad::Unreadable;
}

}  // namespace

PresetLoadResult LoadPresetFile(LayoutSettings& settings, const std::string& path) {
  const IniLoadResult loaded = LoadIniFile(path);
  ReadPreset(settings, loaded.file);
  return {StatusOf(loaded.status)};
}

PresetLoadResult LoadPreset(LayoutSettings& settings, const std::string& appDir, const std::string& name) {
  if (name.empty()) {
    ReadPreset(settings, IniFile());
    return {PresetLoad::Missing};
  }
  return LoadPresetFile(settings, PresetFolder(appDir) + name);
}

void LoadPresetBytes(LayoutSettings& settings, std::string_view bytes) {
  ReadPreset(settings, IniFile::FromBytes(bytes));
}

PresetBytes ComposePresetFile(const LayoutSettings& settings, IniFile file) {
  PresetWriter writer(file);
  WriteSettings(settings, writer);
  if (!writer.error().empty()) return {false, {}, writer.error()};

  std::string bytes = file.ToBytes();
  LayoutSettings after;
  LoadPresetBytes(after, bytes);
  const LayoutSettings expected = ExpectedAfterSave(settings);
  if (after != expected) return {false, {}, LossySaveError(DifferingPresetFields(expected, after))};
  return {true, std::move(bytes), {}};
}

FileWriteResult SavePreset(const LayoutSettings& settings, const std::string& path) {
  IniLoadResult target = LoadIniFile(path);
  if (target.status == IniLoadResult::Status::Unreadable) {
    return {false, FillMessage(MessageText("Message", "cannot save: the existing file %1 cannot be read"), {path})};
  }
  const PresetBytes composed = ComposePresetFile(settings, std::move(target.file));
  if (!composed.ok) return {false, composed.error};
  return ReplaceFileContents(path, composed.bytes);
}

}  // namespace hiyomi
