#include "ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "cp932.h"
#include "utf8.h"

namespace hiyomi {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line of the text: [begin, end) is its content without the line end,
// next is where the following line starts.
struct LineSpan {
  std::size_t begin;
  std::size_t end;
  std::size_t next;
};

LineSpan LineAt(std::string_view text, std::size_t pos) {
  const std::size_t newline = text.find('\n', pos);
  const std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
  std::size_t end = newline == std::string_view::npos ? text.size() : newline;
  if (end > pos && text[end - 1] == '\r') --end;
  return {pos, end, next};
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// The name of a section line "[Name]"; the closing bracket may be missing.
// In CP932 the second byte of a double-byte character may look like ']', so
// those bytes are stepped over.
std::optional<std::string_view> SectionName(std::string_view line, TextEncoding encoding) {
  line = TrimLeft(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  std::size_t pos = 1;
  while (pos < line.size() && line[pos] != ']') {
    const bool lead = encoding == TextEncoding::Cp932 &&
                      IsCp932LeadByte(static_cast<unsigned char>(line[pos]));
    pos += lead ? 2 : 1;
  }
  return Trim(line.substr(1, std::min(pos, line.size()) - 1));
}

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

// A line "Key=Value"; '=' cannot be a byte of a double-byte character.
std::optional<KeyValue> KeyLine(std::string_view line) {
  line = TrimLeft(line);
  if (line.empty() || line.front() == ';') return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = Trim(line.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return KeyValue{key, Trim(line.substr(equals + 1))};
}

// Whether the last line of a text that ends with a line end is blank.
bool LastLineIsBlank(std::string_view text) {
  text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  const std::size_t newline = text.rfind('\n');
  const std::string_view last = newline == std::string_view::npos ? text : text.substr(newline + 1);
  return Trim(last).empty();
}

}  // namespace

IniFile IniFile::FromBytes(std::string_view bytes) {
  IniFile file;
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    file.encoding_ = TextEncoding::Utf8;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  file.text_.assign(bytes);
  const std::size_t newline = bytes.find('\n');
  if (newline != std::string_view::npos) {
    file.lineEnd_ = (newline > 0 && bytes[newline - 1] == '\r') ? "\r\n" : "\n";
  }
  return file;
}

std::string IniFile::ToBytes() const {
  std::string bytes;
  if (encoding_ == TextEncoding::Utf8) bytes += kByteOrderMark;
  bytes += text_;
  return bytes;
}

std::optional<std::string_view> IniFile::Find(std::string_view section,
                                              std::string_view key) const {
  const std::string_view text = text_;
  bool inSection = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const LineSpan span = LineAt(text, pos);
    pos = span.next;
    const std::string_view line = text.substr(span.begin, span.end - span.begin);
    if (const auto name = SectionName(line, encoding_)) {
      if (inSection) return std::nullopt;
      inSection = EqualsIgnoringAsciiCase(*name, section);
      continue;
    }
    if (!inSection) continue;
    if (const auto entry = KeyLine(line); entry && EqualsIgnoringAsciiCase(entry->key, key)) {
      return entry->value;
    }
  }
  return std::nullopt;
}

IniFile IniFile::Extract(std::span<const IniKey> keys) const {
  IniFile extract;
  extract.encoding_ = encoding_;
  const std::string_view text = text_;
  std::vector<std::string_view> seenSections;
  std::vector<bool> found(keys.size(), false);
  std::optional<std::string_view> section;  // a wanted section, in its first occurrence
  for (std::size_t pos = 0; pos < text.size();) {
    const LineSpan span = LineAt(text, pos);
    pos = span.next;
    const std::string_view line = text.substr(span.begin, span.end - span.begin);
    if (const auto name = SectionName(line, encoding_)) {
      section.reset();
      const bool wanted = std::any_of(keys.begin(), keys.end(),
                                      [&](const IniKey& k) { return EqualsIgnoringAsciiCase(k.section, *name); });
      const bool seen = std::any_of(seenSections.begin(), seenSections.end(),
                                    [&](std::string_view s) { return EqualsIgnoringAsciiCase(s, *name); });
      if (!wanted || seen) continue;
      seenSections.push_back(*name);
      section = *name;
      extract.text_.append(line).append("\n");
      continue;
    }
    if (!section) continue;
    const auto entry = KeyLine(line);
    if (!entry) continue;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (found[i] || !EqualsIgnoringAsciiCase(keys[i].key, entry->key) ||
          !EqualsIgnoringAsciiCase(keys[i].section, *section)) {
        continue;
      }
      found[i] = true;
      extract.text_.append(line).append("\n");
      break;
    }
  }
  return extract;
}

bool IniFile::SetText(std::string_view section, std::string_view key, std::string_view value) {
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return false;
  if (!IsValidUtf8(value)) return false;
  if (encoding_ == TextEncoding::Cp932) {
    if (const std::optional<std::string> bytes = Utf8ToCp932(value)) {
      SetBytes(section, key, *bytes);
      return true;
    }
    ConvertToUtf8();
  }
  SetBytes(section, key, value);
  return true;
}

void IniFile::SetBytes(std::string_view section, std::string_view key, std::string_view value) {
  std::string entry;
  entry.append(key).append("=").append(value);

  bool found = false;
  std::size_t insertAt = 0;  // after the section's last key, or after its heading
  for (std::size_t pos = 0; pos < text_.size();) {
    const LineSpan span = LineAt(text_, pos);
    pos = span.next;
    const std::string_view line = std::string_view(text_).substr(span.begin, span.end - span.begin);
    if (const auto name = SectionName(line, encoding_)) {
      if (found) break;
      found = EqualsIgnoringAsciiCase(*name, section);
      insertAt = span.next;
      continue;
    }
    if (!found) continue;
    if (const auto existing = KeyLine(line)) {
      if (EqualsIgnoringAsciiCase(existing->key, key)) {
        text_.replace(span.begin, span.end - span.begin, entry);
        return;
      }
      insertAt = span.next;
    }
  }

  if (!found) {
    if (!text_.empty()) {
      if (text_.back() != '\n') text_ += lineEnd_;
      if (!LastLineIsBlank(text_)) text_ += lineEnd_;
    }
    text_.append("[").append(section).append("]").append(lineEnd_);
    text_.append(entry).append(lineEnd_);
    return;
  }
  if (insertAt == text_.size() && text_.back() != '\n') {
    text_ += lineEnd_;
    insertAt = text_.size();
  }
  text_.insert(insertAt, entry + lineEnd_);
}

void IniFile::ConvertToUtf8() {
  std::string converted;
  converted.reserve(text_.size());
  for (std::size_t pos = 0; pos < text_.size();) {
    const LineSpan span = LineAt(text_, pos);
    pos = span.next;
    const std::string_view line = std::string_view(text_).substr(span.begin, span.end - span.begin);
    // Where a line holds bytes that are not valid CP932, the characters
    // around them are converted all the same: a value that stops before
    // them (at a '#', say) reads as it did before.
    converted += Cp932ToUtf8KeepingInvalid(line);
    converted += std::string_view(text_).substr(span.end, span.next - span.end);
  }
  text_ = std::move(converted);
  encoding_ = TextEncoding::Utf8;
}

std::optional<std::string> IniFile::Decode(std::string_view bytes) const {
  if (encoding_ == TextEncoding::Cp932) return Cp932ToUtf8(bytes);
  if (!IsValidUtf8(bytes)) return std::nullopt;
  return std::string(bytes);
}

std::string_view IniFile::CutToCp932Size(std::string_view bytes, std::size_t maxBytes) const {
  if (encoding_ == TextEncoding::Cp932) return Cp932Prefix(bytes, maxBytes);
  return Utf8PrefixByCp932Size(bytes, maxBytes);
}

IniLoadResult LoadIniFile(const std::string& path) {
  IniLoadResult result;
  // Non-blocking, so that a named pipe given as the path cannot hang the read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.status = (errno == ENOENT || errno == ENOTDIR) ? IniLoadResult::Status::Missing
                                                          : IniLoadResult::Status::Unreadable;
    return result;
  }

  result.status = IniLoadResult::Status::Unreadable;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<unsigned long long>(info.st_size) > kMaxIniFileBytes) {
    ::close(fd);
    return result;
  }

  std::string bytes;
  std::vector<char> chunk(64 * 1024);
  while (true) {
    const ssize_t count = ::read(fd, chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 || bytes.size() + static_cast<std::size_t>(count) > kMaxIniFileBytes) {
      ::close(fd);
      return result;
    }
    if (count == 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(count));
  }
  ::close(fd);

  result.status = IniLoadResult::Status::Loaded;
  result.file = IniFile::FromBytes(bytes);
  return result;
}

}  // namespace hiyomi
