#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace hiyomi {

// What identifies one state of a file: the file itself and the marks that
// change whenever its content does.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  auto operator<=>(const FileStamp&) const = default;
};

struct InputFileOpening;

// How many bytes one read gave, or why it failed.
struct InputFileRead {
  std::int64_t count = 0;
  std::string error;  // for the user; empty when read
};

// An input file open for reading: only an existing regular file, so that
// a pipe, a device or a folder is refused without waiting on it.
class InputFile {
 public:
  static InputFileOpening Open(const std::string& path);

  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&&) = delete;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  const FileStamp& stamp() const { return stamp_; }

  // Reads up to count bytes from where the last read ended; fewer only
  // where the file ends.
  InputFileRead Read(char* into, std::int64_t count);

  // Reads up to count bytes from `offset`, leaving where the next Read
  // begins as it was; fewer only where the file ends. Safe on several
  // threads at once.
  InputFileRead ReadAt(std::int64_t offset, char* into, std::int64_t count) const;

 private:
  InputFile(int fd, const FileStamp& stamp) : fd_(fd), stamp_(stamp) {}

  int fd_ = -1;
  FileStamp stamp_;
  std::int64_t position_ = 0;  // where the next Read begins
};

struct InputFileOpening {
  std::optional<InputFile> file;
  std::string error;  // for the user; empty when opened
};

}  // namespace hiyomi
