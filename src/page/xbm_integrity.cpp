#include "xbm_integrity.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace hiyomi {
namespace {

constexpr std::size_t kHeaderReach = 4096;
constexpr std::size_t kLongestLine = 299;
constexpr std::int64_t kLargestSide = 32767;
constexpr std::string_view kDefine = "#define";

struct Line {
  std::string_view text;  // without its line break
  std::size_t next;       // where the next line starts
  bool ended;             // whether a line break ends it
};

Line LineAt(std::string_view bytes, std::size_t at) {
  const std::size_t end = bytes.find('\n', at);
  if (end == std::string_view::npos) return {bytes.substr(at), bytes.size(), false};
  return {bytes.substr(at, end - at), end + 1, true};
}

// Where the first line that begins with '#' starts; nothing when a line
// before it is too long for a C header or it lies beyond the first 4 KiB.
std::optional<std::size_t> FirstHashLine(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size() && at < kHeaderReach) {
    if (bytes[at] == '#') return at;
    const Line line = LineAt(bytes, at);
    if (!line.ended || line.text.size() >= kLongestLine) return std::nullopt;
    at = line.next;
  }
  return std::nullopt;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The number of a "#define NAME NUMBER" line; 0 for any other line.
std::int64_t DefinedNumber(std::string_view line) {
  if (!line.starts_with(kDefine)) return 0;
  std::size_t i = kDefine.size();
  while (i < line.size() && IsBlank(line[i])) ++i;
  while (i < line.size() && IsNameChar(line[i])) ++i;
  while (i < line.size() && IsBlank(line[i])) ++i;
  std::int64_t number = 0;
  const std::size_t digits = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9' && number <= kLargestSide) {
    number = number * 10 + (line[i++] - '0');
  }
  while (i < line.size() && IsBlank(line[i])) ++i;
  return i == line.size() && i > digits ? number : 0;
}

}  // namespace

bool IsXbm(const unsigned char* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const std::optional<std::size_t> hash = FirstHashLine(text);
  return hash && text.substr(*hash).starts_with(kDefine);
}

bool XbmComplete(const unsigned char* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const std::optional<std::size_t> hash = FirstHashLine(text);
  if (!hash) return false;
  const Line widthLine = LineAt(text, *hash);
  const Line heightLine = LineAt(text, widthLine.next);
  if (!widthLine.ended || !heightLine.ended) return false;
  const std::int64_t width = DefinedNumber(widthLine.text);
  const std::int64_t height = DefinedNumber(heightLine.text);
  // The reader refuses a size it cannot take, and says so itself.
  if (width <= 0 || width > kLargestSide || height <= 0 || height > kLargestSide) return true;

  const std::int64_t needed = (width + 7) / 8 * height;
  std::int64_t found = 0;
  for (std::size_t at = text.find("0x", heightLine.next); at != std::string_view::npos && found < needed;
       at = text.find("0x", at + 2)) {
    if (at + 3 < size && IsHexDigit(text[at + 2]) && IsHexDigit(text[at + 3])) ++found;
  }
  return found >= needed;
}

}  // namespace hiyomi
