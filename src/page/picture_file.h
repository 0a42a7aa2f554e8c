#pragma once

#include <QByteArray>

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

// A picture path as written in a preset, made ready for opening: a `\` as
// written on Windows becomes `/`.
std::string PicturePathForOpening(const std::string& path);

class PictureFile;

// An opened picture file, or why it could not be opened.
struct PictureFileOpening;

// A picture file's bytes, or why they could not be read.
struct PictureFileBytes {
  std::optional<QByteArray> bytes;
  std::string error;  // for the user; empty when read
};

// An open regular file, read whole in one go.
class PictureFile {
 public:
  // Opens an existing regular file for reading. Directories, devices and
  // pipes are refused without waiting on them.
  static PictureFileOpening Open(const std::string& path);

  PictureFile(PictureFile&& other) noexcept;
  PictureFile& operator=(PictureFile&&) = delete;
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;
  ~PictureFile();

  const FileStamp& stamp() const { return stamp_; }

  // The file's bytes. Fails for an empty file, for a file larger than any
  // picture the page can hold in memory, and when fewer bytes arrive than
  // the file's length.
  PictureFileBytes ReadAll();

 private:
  PictureFile(int fd, const FileStamp& stamp) : fd_(fd), stamp_(stamp) {}

  int fd_ = -1;
  FileStamp stamp_;
};

struct PictureFileOpening {
  std::optional<PictureFile> file;
  std::string error;  // for the user; empty when opened
};

}  // namespace hiyomi
