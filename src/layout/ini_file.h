#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hiyomi {

// How the bytes of a profile file are to be read: CP932, or UTF-8 when the
// file starts with a byte order mark.
enum class TextEncoding { Cp932, Utf8 };

// A section name and a key name.
struct IniKey {
  std::string section;
  std::string key;
};

// A profile (INI) file held as its bytes. A line "[Name]" opens a section, a
// line "Key=Value" in a section gives a key its value; blanks around names
// and values do not count, and names match without regard to ASCII case.
// Lines before the first section, lines without '=' and lines starting with
// ';' hold no key. Where a section or a key appears twice, the first counts.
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

  // A file of the same encoding holding only the lines that matter to the
  // given keys, found in one pass: Find of any of them gives what it gives
  // on this file.
  IniFile Extract(std::span<const IniKey> keys) const;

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
  void SetBytes(std::string_view section, std::string_view key, std::string_view value);
  void ConvertToUtf8();

  std::string text_;  // without the byte order mark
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
