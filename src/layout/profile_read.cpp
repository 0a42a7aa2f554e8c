/*
 * Looks up one key and hands it back as an integer or as UTF-8 text, depending on whether text is
 * null. Text stays in the file's encoding while it is ended at a NUL, cut to size and cleaned, and
 * is decoded last. The overload taking a path loads the file anew on each call, so reading many
 * keys is cheaper with one loaded IniFile.
 */
#include "profile_read.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "clamped_decimal.h"
#include "cp932.h"
#include "profile_clean.h"

namespace hiyomi {

namespace {

int ReadInt(const IniFile& file, std::string_view section, std::string_view key,
            int defaultValue) {
  const std::optional<std::string_view> raw = file.Find(section, key);
  if (!raw || raw->empty()) return defaultValue;
  std::size_t pos = 0;
  return ReadClampedDecimal(*raw, pos);
}

// The key's value as the string read sees it, in the file's encoding.
std::optional<std::string_view> ReadRaw(const IniFile& file, std::string_view section,
                                        std::string_view key, std::size_t maxBytes) {
  std::optional<std::string_view> raw = file.Find(section, key);
  if (!raw) return std::nullopt;
  // Values are zero-terminated strings to the code that uses them: a NUL
  // byte ends the value.
  raw = raw->substr(0, raw->find('\0'));
  // The cut comes before the cleaning, so a trailing remark or blanks count towards the limit too.
  return file.CutToCp932Size(*raw, maxBytes);
}

}  // namespace

int ReadProfileValue(int* value, std::string* text, unsigned size, std::string_view section,
                     std::string_view key, int intDefault, std::string_view textDefault,
                     const IniFile& file) {
  if (text == nullptr) {
    if (value != nullptr) *value = ReadInt(file, section, key, intDefault);
    return 1;
  }
  // Only text reads check the size; an integer read has already returned.
  if (size >= kProfileValueBufferSize) {
    text->assign(textDefault);
    return 0;
  }

  // Leaves room for the terminator: 256 allows 255 bytes. A size of 0 stays 0 instead of wrapping
  // round to a huge unsigned limit.
  const std::size_t maxBytes = size > 0 ? size - 1 : 0;
  if (const std::optional<std::string_view> raw = ReadRaw(file, section, key, maxBytes)) {
    std::string cleaned;
    CleanProfileString(*raw, cleaned);
    // A value that fails to decode falls through to the default, just like a missing key.
    if (std::optional<std::string> decoded = file.Decode(cleaned)) {
      *text = std::move(*decoded);
      return 1;
    }
  }
  CleanProfileString(Utf8PrefixByCp932Size(textDefault, maxBytes), *text);
  return 1;
}

int ReadProfileValue(int* value, std::string* text, unsigned size, std::string_view section,
                     std::string_view key, int intDefault, std::string_view textDefault,
                     const std::string& path) {
  const IniLoadResult loaded = LoadIniFile(path);
  return ReadProfileValue(value, text, size, section, key, intDefault, textDefault, loaded.file);
}

}  // namespace hiyomi
