#include "ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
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

// How many lines a text has, and how many headings at most: the lines
// opening with '['.
struct LineCounts {
  std::size_t lines;
  std::size_t headings;
};

LineCounts CountLines(std::string_view text) {
  LineCounts counts{0, 0};
  for (std::size_t pos = 0; pos < text.size(); ++counts.lines) {
    const std::size_t newline = text.find('\n', pos);
    const std::string_view line = TrimLeft(text.substr(pos, newline - pos));
    if (!line.empty() && line.front() == '[') ++counts.headings;
    pos = newline == std::string_view::npos ? text.size() : newline + 1;
  }
  return counts;
}

// Whether a written line reads back as one heading of the section.
bool IsHeadingOf(std::string_view line, std::string_view section, TextEncoding encoding) {
  if (line.find('\n') != std::string_view::npos) return false;
  const std::optional<std::string_view> name = SectionName(line, encoding);
  return name && EqualsIgnoringAsciiCase(*name, section);
}

// Whether a written line reads back as one line of the key.
bool IsKeyLineOf(std::string_view line, std::string_view key, TextEncoding encoding) {
  if (line.find('\n') != std::string_view::npos || SectionName(line, encoding)) return false;
  const std::optional<KeyValue> entry = KeyLine(line);
  return entry && EqualsIgnoringAsciiCase(entry->key, key);
}

}  // namespace

// Whether a table entry is the heading of the section.
auto IniFile::HeadingOf(std::string_view section) const {
  return [this, section](const LineTable::Entry& entry) {
    return EqualsIgnoringAsciiCase(*SectionName(Content(entry.line), encoding_), section);
  };
}

// Whether a table entry is a line of the key under the heading.
auto IniFile::KeyLineOf(std::size_t heading, std::string_view key) const {
  return [this, heading, key](const LineTable::Entry& entry) {
    return entry.other == heading && EqualsIgnoringAsciiCase(KeyLine(Content(entry.line))->key, key);
  };
}

IniFile IniFile::FromBytes(std::string_view bytes) {
  IniFile file;
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    file.encoding_ = TextEncoding::Utf8;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  const std::size_t newline = bytes.find('\n');
  if (newline != std::string_view::npos) {
    file.lineEnd_ = (newline > 0 && bytes[newline - 1] == '\r') ? "\r\n" : "\n";
  }
  file.IndexText(std::string(bytes));
  return file;
}

std::string IniFile::ToBytes() const {
  std::string bytes;
  if (encoding_ == TextEncoding::Utf8) bytes += kByteOrderMark;
  bytes += Text();
  return bytes;
}

std::optional<std::string_view> IniFile::Find(std::string_view section,
                                              std::string_view key) const {
  const LineTable::Entry* heading = sections_.Find(NameHash(section), HeadingOf(section));
  if (heading == nullptr) return std::nullopt;
  const LineTable::Entry* found = keys_.Find(NameHash(key, heading->line), KeyLineOf(heading->line, key));
  if (found == nullptr) return std::nullopt;
  return KeyLine(Content(found->line))->value;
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

// One pass splits the text into lines and lists the headings and the key
// lines; the tables are built from those lists.
void IniFile::IndexText(std::string text) {
  text_ = std::move(text);
  unusedBytes_ = 0;
  lines_.clear();
  firstLine_ = kNoLine;
  lastLine_ = kNoLine;
  sections_.Clear();
  keys_.Clear();

  const LineCounts counts = CountLines(text_);
  lines_.reserve(counts.lines);
  std::vector<LineTable::Entry> headings;  // with the last key line of each
  headings.reserve(counts.headings);
  std::vector<LineTable::Entry> keyLines;  // with their heading
  keyLines.reserve(counts.lines - counts.headings);
  for (std::size_t pos = 0; pos < text_.size();) {
    const LineSpan span = LineAt(text_, pos);
    pos = span.next;
    const std::size_t line = LinkLine({span.begin, span.next, kNoLine}, lastLine_);
    const std::string_view content = Content(line);
    if (const auto name = SectionName(content, encoding_)) {
      headings.push_back({NameHash(*name), line, line});
      continue;
    }
    if (headings.empty()) continue;
    if (const auto entry = KeyLine(content)) {
      const std::size_t heading = headings.back().line;
      keyLines.push_back({NameHash(entry->key, heading), line, heading});
      headings.back().other = line;
    }
  }

  sections_.Build(std::move(headings), [this](const LineTable::Entry& earlier, const LineTable::Entry& later) {
    return HeadingOf(*SectionName(Content(later.line), encoding_))(earlier);
  });
  std::vector<bool> firstHeading(lines_.size(), false);
  for (const LineTable::Entry& section : sections_.built()) firstHeading[section.line] = true;
  std::erase_if(keyLines, [&](const LineTable::Entry& key) { return !firstHeading[key.other]; });
  keys_.Build(std::move(keyLines), [this](const LineTable::Entry& earlier, const LineTable::Entry& later) {
    return KeyLineOf(later.other, KeyLine(Content(later.line))->key)(earlier);
  });
}

std::string IniFile::Text() const {
  std::string text;
  text.reserve(text_.size() - unusedBytes_);
  for (std::size_t line = firstLine_; line != kNoLine; line = lines_[line].following) text += Bytes(line);
  return text;
}

std::string_view IniFile::Bytes(std::size_t line) const {
  return std::string_view(text_).substr(lines_[line].begin, lines_[line].next - lines_[line].begin);
}

std::string_view IniFile::Content(std::size_t line) const {
  return Bytes(line).substr(0, LineAt(Bytes(line), 0).end);
}

std::string_view IniFile::LineEnd(std::size_t line) const {
  return Bytes(line).substr(LineAt(Bytes(line), 0).end);
}

std::size_t IniFile::LinkLine(Line line, std::size_t after) {
  const std::size_t index = lines_.size();
  std::size_t& link = after == kNoLine ? firstLine_ : lines_[after].following;
  line.following = link;
  link = index;
  if (line.following == kNoLine) lastLine_ = index;
  lines_.push_back(line);
  return index;
}

std::size_t IniFile::AddLine(std::string_view content, std::string_view lineEnd, std::size_t after) {
  const std::size_t begin = text_.size();
  text_.append(content).append(lineEnd);
  return LinkLine({begin, text_.size(), kNoLine}, after);
}

void IniFile::RewriteLine(std::size_t line, std::string_view content, std::string_view lineEnd) {
  // Both may lie in text_, which the append can move.
  const std::string bytes = std::string(content).append(lineEnd);
  Line& rewritten = lines_[line];
  unusedBytes_ += rewritten.next - rewritten.begin;
  rewritten.begin = text_.size();
  text_ += bytes;
  rewritten.next = text_.size();
}

// Gives the file's last line a line end when it has none. A carriage
// return it ended in then belongs to the line's content, as it does when
// the line is read again.
void IniFile::EndLastLine() {
  const std::string_view end = LineEnd(lastLine_);
  if (!end.empty() && end.back() == '\n') return;
  const std::string bytes = std::string(Content(lastLine_)).append(end).append(lineEnd_);
  const LineSpan span = LineAt(bytes, 0);
  RewriteLine(lastLine_, std::string_view(bytes).substr(0, span.end), std::string_view(bytes).substr(span.end));
}

void IniFile::SetBytes(std::string_view section, std::string_view key, std::string_view value) {
  // When the written lines read otherwise than as the section and the key
  // (a name with blanks around it, a '[' or a line break in it), the text
  // is indexed again as a reader would see it. Lines written over others
  // leave their old bytes behind; once those are half of the text, they go.
  if (!PlaceEntry(section, key, std::string(key).append("=").append(value)) ||
      unusedBytes_ > text_.size() / 2) {
    IndexText(Text());
  }
}

// Writes the entry over the key's line, after the section's last key, or
// in a new section at the end; false when the index no longer holds.
bool IniFile::PlaceEntry(std::string_view section, std::string_view key, std::string_view entry) {
  const std::uint64_t sectionHash = NameHash(section);
  if (LineTable::Entry* heading = sections_.Find(sectionHash, HeadingOf(section))) {
    const std::uint64_t keyHash = NameHash(key, heading->line);
    if (const LineTable::Entry* found = keys_.Find(keyHash, KeyLineOf(heading->line, key))) {
      RewriteLine(found->line, entry, LineEnd(found->line));
      return true;
    }
    if (heading->other == lastLine_) EndLastLine();
    const std::size_t line = AddLine(entry, lineEnd_, heading->other);
    if (!IsKeyLineOf(entry, key, encoding_)) return false;
    heading->other = line;
    keys_.Insert({keyHash, line, heading->line});
    return true;
  }

  if (lastLine_ != kNoLine) {
    EndLastLine();
    if (!Trim(Content(lastLine_)).empty()) AddLine("", lineEnd_, lastLine_);
  }
  const std::string heading = std::string("[").append(section).append("]");
  const std::size_t headingLine = AddLine(heading, lineEnd_, lastLine_);
  const std::size_t line = AddLine(entry, lineEnd_, lastLine_);
  if (!IsHeadingOf(heading, section, encoding_) || !IsKeyLineOf(entry, key, encoding_)) return false;
  sections_.Insert({sectionHash, headingLine, line});
  keys_.Insert({NameHash(key, headingLine), line, headingLine});
  return true;
}

void IniFile::ConvertToUtf8() {
  const std::string text = Text();
  std::string converted;
  converted.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const LineSpan span = LineAt(text, pos);
    pos = span.next;
    const std::string_view line = std::string_view(text).substr(span.begin, span.end - span.begin);
    // Where a line holds bytes that are not valid CP932, the characters
    // around them are converted all the same: a value that stops before
    // them (at a '#', say) reads as it did before.
    converted += Cp932ToUtf8KeepingInvalid(line);
    converted += std::string_view(text).substr(span.end, span.next - span.end);
  }
  encoding_ = TextEncoding::Utf8;
  IndexText(std::move(converted));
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
