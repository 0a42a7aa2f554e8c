/*
 * Trims a typed name, refuses what cannot be a plain file name, then adds the extension where it
 * is missing. Trimming comes first, so that blanks alone count as empty and " .. " is refused like
 * "..".
 */
#include "preset_name.h"

#include <algorithm>
#include <cctype>

namespace hiyomi {
namespace {

std::string Trimmed(const std::string& text) {
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t'; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && blank(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && blank(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

bool EndsWithCfg(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".cfg";
}

// Bytes from 0x80 up pass, so names outside ASCII are accepted.
bool Unusable(unsigned char c) { return c == '/' || c == '\\' || c < 0x20 || c == 0x7f; }

}  // namespace

std::optional<std::string> PresetFileName(const std::string& typed) {
  const std::string name = Trimmed(typed);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  if (std::any_of(name.begin(), name.end(), [](char c) { return Unusable(static_cast<unsigned char>(c)); })) {
    return std::nullopt;
  }
  // "a" becomes "a.cfg", while "a.CFG" keeps its own spelling.
  return EndsWithCfg(name) ? name : name + ".cfg";
}

}  // namespace hiyomi
