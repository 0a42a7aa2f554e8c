/*
 * Walks the preset folder once, keeps the entries whose names pass the extension test and sorts
 * them by a UTF-16 key made from each name. Only ASCII letters are folded, both in the test and in
 * the key. A folder that cannot be opened skips the loop and gives an empty list.
 */
#include "preset_list.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "preset_folder.h"
#include "utf8.h"

namespace hiyomi {

namespace {

namespace fs = std::filesystem;

char32_t AsciiUpper(char32_t c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

bool HasPresetExtension(std::string_view name) {
  constexpr std::string_view kExtension = ".cfg";
  if (name.size() < kExtension.size()) return false;
  const std::string_view tail = name.substr(name.size() - kExtension.size());
  for (std::size_t i = 0; i < kExtension.size(); ++i) {
    if (AsciiUpper(static_cast<unsigned char>(tail[i])) != AsciiUpper(kExtension[i])) return false;
  }
  return true;
}

// The name as the UTF-16 code units Windows compares, letters upper-cased.
// A byte that is not valid UTF-8 stands for itself.
std::u16string SortKey(std::string_view name) {
  std::u16string key;
  std::size_t pos = 0;
  while (pos < name.size()) {
    const std::size_t start = pos;
    const std::optional<char32_t> decoded = DecodeUtf8Char(name, pos);
    // After a failed decode the byte is taken from start, since pos belongs to the decoder.
    const char32_t c = decoded ? AsciiUpper(*decoded) : static_cast<unsigned char>(name[start]);
    if (c >= 0x10000) {
      // A surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00.
      key += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      key += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      key += static_cast<char16_t>(c);
    }
  }
  return key;
}

}  // namespace

std::vector<std::string> ListPresets(const std::string& appDir) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator entry(PresetFolder(appDir), ec);
  // A failed step sets ec and ends the walk; the names found so far are still sorted and returned.
  for (; !ec && entry != fs::directory_iterator(); entry.increment(ec)) {
    std::string name = entry->path().filename().string();
    if (HasPresetExtension(name)) names.push_back(std::move(name));
  }

  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::u16string keyA = SortKey(a);
    const std::u16string keyB = SortKey(b);
    // Names that differ only in ASCII case have equal keys, so their bytes decide and the order
    // does not hang on the folder's.
    return keyA != keyB ? keyA < keyB : a < b;
  });
  return names;
}

}  // namespace hiyomi
