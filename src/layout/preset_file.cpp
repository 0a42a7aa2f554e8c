#include "preset_file.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cp932.h"
#include "ini_file.h"
#include "message_text.h"
#include "picture_crop.h"
#include "preset_fields.h"
#include "preset_folder.h"
#include "preset_table.h"
#include "profile_read.h"

namespace hiyomi {

namespace {

// The most bytes a string value read from a preset holds.
constexpr std::size_t kPresetValueBytes = 255;

// What a file without a key reads as, and what a key says no more than.
const LayoutSettings kDefaults;

// A field's value as a save writes it.
std::string StoredText(const PresetRow& row, const LayoutSettings& settings) {
  switch (row.value) {
    case PresetValue::Text:
      return row.text(settings);
    case PresetValue::Crop:
      return FormatCrop(row.crop(settings));
    case PresetValue::Flag:
      return row.number(settings) == 1 ? "1" : "0";
    case PresetValue::Int:
    case PresetValue::NotStored:
      break;
  }
  return std::to_string(row.number(settings));
}

// Writes the stored fields into the file in the table's order; the first
// value that cannot be stored stops the save, and the error names it.
std::string WriteSettings(const LayoutSettings& settings, IniFile& file) {
  for (const PresetRow& row : PresetTable()) {
    if (!row.stored()) continue;
    const std::string text = StoredText(row, settings);
    const bool leftOut = row.write == PresetWrite::WhenUsed && text == StoredText(row, kDefaults) &&
                        !file.Find(row.section, row.key);
    if (leftOut) continue;
    if (!file.SetText(row.section, row.key, text)) {
      return FillMessage(
          MessageText("Message", "a value with a line break or an invalid character cannot be saved: [%1] %2"),
          {row.section, row.key});
    }
  }
  return {};
}

// Every field a preset holds, from the file; a missing key gives the
// field's default.
void ReadPreset(LayoutSettings& settings, const IniFile& file) {
  for (const PresetRow& row : PresetTable()) {
    if (!row.stored()) continue;
    if (row.value == PresetValue::Text) {
      ReadProfileValue(nullptr, &row.text(settings), kPresetValueBytes + 1, row.section, row.key, 0,
                       row.text(kDefaults), file);
      continue;
    }
    if (row.value == PresetValue::Crop) {
      std::string text;
      ReadProfileValue(nullptr, &text, kPresetValueBytes + 1, row.section, row.key, 0, "", file);
      row.crop(settings) = ParseCrop(text);
      continue;
    }
    int& value = row.number(settings);
    ReadProfileValue(&value, nullptr, 0, row.section, row.key, row.number(kDefaults), "", file);
    if (row.value == PresetValue::Flag) value = value != 0 ? 1 : 0;
  }
}

// What a load of the saved file must give: the saved values, flags as
// they are written, and a crop without area as none.
LayoutSettings ExpectedAfterSave(const LayoutSettings& saved) {
  LayoutSettings expected = saved;
  for (const PresetRow& row : PresetTable()) {
    if (row.value == PresetValue::Flag) row.number(expected) = row.number(saved) == 1 ? 1 : 0;
    if (row.value == PresetValue::Crop && row.crop(saved).empty()) row.crop(expected) = PictureCrop{};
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
  const std::string error = WriteSettings(settings, file);
  if (!error.empty()) return {false, {}, error};

  std::string bytes = file.ToBytes();
  // Fields no preset stores are the saved ones, so that they compare equal.
  LayoutSettings after = settings;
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
