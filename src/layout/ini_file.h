#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "line_table.h"

namespace hiyomi {

// How the bytes of a profile file are to be read: CP932, or UTF-8 when the
// file starts with a byte order mark.
enum class TextEncoding { Cp932, Utf8 };

// A profile (INI) file held as its bytes. A line "[Name]" opens a section, a
// line "Key=Value" in a section gives a key its value; blanks around names
// and values do not count, and names match without regard to ASCII case.
// Lines before the first section, lines without '=' and lines starting with
// ';' hold no key. Where a section or a key appears twice, the first counts.
// The file keeps an index of its sections and keys, so that finding or
// setting a key does not read the whole file.
class IniFile {
 public:
  // An empty file, to be written in CP932 with CR LF line ends.
  IniFile() = default;

  static IniFile FromBytes(std::string_view bytes);
  std::string ToBytes() const;

  TextEncoding encoding() const { return encoding_; }

  // The value's bytes in the file's encoding, or nullopt when the section or
  // the key is missing.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

  // Gives the key a value (UTF-8), creating the section and the key where
  // they are missing and keeping every other line. The file stays CP932
  // while every value fits; a value that CP932 cannot hold turns the whole
  // file into UTF-8. A value holding a line break or a NUL cannot be stored
  // and gives false, with the file unchanged.
  bool SetText(std::string_view section, std::string_view key, std::string_view value);

  // The file's bytes decoded to UTF-8, nullopt when they are not valid in
  // the file's encoding.
  std::optional<std::string> Decode(std::string_view bytes) const;

  // The longest beginning of the bytes that takes at most maxBytes in CP932
  // and ends on a character boundary.
  std::string_view CutToCp932Size(std::string_view bytes, std::size_t maxBytes) const;

 private:
  static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

  // One line: [begin, next) of text_, its line end included; following is
  // the index of the next line of the file.
  struct Line {
    std::size_t begin;
    std::size_t next;
    std::size_t following;
  };

  auto HeadingOf(std::string_view section) const;
  auto KeyLineOf(std::size_t heading, std::string_view key) const;
  void IndexText(std::string text);
  std::string Text() const;
  std::string_view Bytes(std::size_t line) const;
  std::string_view Content(std::size_t line) const;
  std::string_view LineEnd(std::size_t line) const;
  std::size_t LinkLine(Line line, std::size_t after);
  std::size_t AddLine(std::string_view content, std::string_view lineEnd, std::size_t after);
  void RewriteLine(std::size_t line, std::string_view content, std::string_view lineEnd);
  void EndLastLine();
  void SetBytes(std::string_view section, std::string_view key, std::string_view value);
  bool PlaceEntry(std::string_view section, std::string_view key, std::string_view entry);
  void ConvertToUtf8();

  // The bytes read, without the byte order mark, followed by the lines
  // written since; lines_ tells which bytes make up the file.
  std::string text_;
  std::size_t unusedBytes_ = 0;  // bytes of text_ no line holds any more
  std::vector<Line> lines_;
  std::size_t firstLine_ = kNoLine;
  std::size_t lastLine_ = kNoLine;
  // The first section of each name: its heading, and the line after which
  // its new keys go (its last key line, or the heading).
  LineTable sections_;
  // The first line of each key in those sections, and the section's heading.
  LineTable keys_;
  std::string lineEnd_ = "\r\n";
  TextEncoding encoding_ = TextEncoding::Cp932;
};

struct IniLoadResult {
  enum class Status {
    Loaded,
    Missing,     // no such file or folder
    Unreadable,  // not a regular file, too large, or a read error
  };
  Status status = Status::Missing;
  IniFile file;  // empty unless loaded
};

// Files beyond this size are refused as unreadable.
inline constexpr std::size_t kMaxIniFileBytes = 32 * 1024 * 1024;

IniLoadResult LoadIniFile(const std::string& path);

}  // namespace hiyomi
