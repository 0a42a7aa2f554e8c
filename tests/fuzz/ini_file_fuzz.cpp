// The profile file reader and writer: any bytes read as a file; a value
// written into it reads back as written (without the blanks around it that
// the reader trims), and every other key keeps the value it had; a preset
// saved into it either holds the values saved or is refused.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "layout/ini_file.h"
#include "layout/layout_settings.h"
#include "layout/preset_file.h"

namespace {

using hiyomi::IniFile;

constexpr const char* kSections[] = {"Month", "Day", "Add", "day", "Extra"};
constexpr const char* kKeys[] = {"Pict", "Font", "Left", "pict_01", "Col", "Note"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::string> ReadText(const IniFile& file, std::string_view section, std::string_view key) {
  const std::optional<std::string_view> raw = file.Find(section, key);
  if (!raw) return std::nullopt;
  return file.Decode(*raw);
}

bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  }
  return true;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

void WriteOneValue(FuzzedDataProvider& data, IniFile file) {
  const std::string section = data.PickValueInArray(kSections);
  const std::string key = data.PickValueInArray(kKeys);
  const std::string value = data.ConsumeRandomLengthString(400);

  std::optional<std::string> before[std::size(kSections)][std::size(kKeys)];
  for (std::size_t s = 0; s < std::size(kSections); ++s) {
    for (std::size_t k = 0; k < std::size(kKeys); ++k) before[s][k] = ReadText(file, kSections[s], kKeys[k]);
  }
  if (!file.SetText(section, key, value)) return;

  const IniFile reread = IniFile::FromBytes(file.ToBytes());
  Check(ReadText(reread, section, key) == std::string(Trim(value)));
  for (std::size_t s = 0; s < std::size(kSections); ++s) {
    for (std::size_t k = 0; k < std::size(kKeys); ++k) {
      if (SameKey(kSections[s], section) && SameKey(kKeys[k], key)) continue;
      if (before[s][k]) Check(ReadText(reread, kSections[s], kKeys[k]) == before[s][k]);
    }
  }
}

void SavePresetInto(FuzzedDataProvider& data, const IniFile& file) {
  hiyomi::LayoutSettings settings;
  settings.month.pict = data.ConsumeRandomLengthString(300);
  settings.day.pictRed = data.ConsumeRandomLengthString(300);
  settings.add.pict[2] = data.ConsumeRandomLengthString(300);
  settings.day.col = data.ConsumeIntegral<int>();
  settings.day.line = data.ConsumeIntegralInRange(0, 2);
  const hiyomi::PresetBytes saved = hiyomi::ComposePresetFile(settings, file);
  if (!saved.ok) {
    Check(!saved.error.empty());
    return;
  }
  // The saved file as any reader of profile files sees it: the values as
  // text. Reading it back whole is what the save itself checks.
  const IniFile reread = IniFile::FromBytes(saved.bytes);
  Check(ReadText(reread, "Month", "Pict") == settings.month.pict);
  Check(ReadText(reread, "Day", "Pict_red") == settings.day.pictRed);
  Check(ReadText(reread, "Add", "Pict_03") == settings.add.pict[2]);
  Check(ReadText(reread, "Day", "Col") == std::to_string(settings.day.col));
  Check(ReadText(reread, "Day", "Line") == std::string(settings.day.line == 1 ? "1" : "0"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const bool preset = data.ConsumeBool();
  const std::string old = data.ConsumeRandomLengthString(4096);
  const IniFile file = IniFile::FromBytes(old);
  if (preset) {
    SavePresetInto(data, file);
  } else {
    WriteOneValue(data, file);
  }
  return 0;
}
