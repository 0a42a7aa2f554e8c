#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "input_file.h"
#include "picture_bytes.h"

namespace hiyomi {

// A picture path as written in a preset, made ready for opening: a `\` as
// written on Windows becomes `/`.
std::string PicturePathForOpening(const std::string& path);

class PictureFile;

// An opened picture file, or why it could not be opened.
struct PictureFileOpening;

// A picture file's bytes, or why they could not be read.
struct PictureFileBytes {
  std::optional<PictureBytes> bytes;
  std::string error;  // for the user; empty when read
};

// An open regular file, read once its first bytes show a picture.
class PictureFile {
 public:
  // Opens an existing regular file for reading. Directories, devices and
  // pipes are refused without waiting on them.
  static PictureFileOpening Open(const std::string& path);

  PictureFile(PictureFile&& other) noexcept = default;

  const FileStamp& stamp() const { return file_.stamp(); }

  // The file's bytes, once. A large file whose format is read piece by
  // piece stays on disk and is read as its picture is decoded; any other
  // is read into memory. Fails for an empty file, for a file larger than
  // any picture the page reads, for a file whose first bytes are no picture
  // that a reader takes (before the rest is read), and when fewer bytes
  // arrive than the file's length.
  PictureFileBytes Read();

 private:
  explicit PictureFile(InputFile file) : file_(std::move(file)) {}

  // Reads bytes from `from` to their end; why not, or empty.
  std::string FillFrom(QByteArray& bytes, std::int64_t from);

  InputFile file_;
};

struct PictureFileOpening {
  std::optional<PictureFile> file;
  std::string error;  // for the user; empty when opened
};

}  // namespace hiyomi
