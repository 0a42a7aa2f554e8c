#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>

#include "input_file.h"

namespace hiyomi {

// A picture file's content as its readers take it: all its bytes in memory,
// or, for a file too large to hold whose format is read piece by piece, its
// first bytes in memory and the open file that the rest is read from as it
// is needed. Copies share the one open file, on any thread.
class PictureBytes {
 public:
  PictureBytes() = default;
  // Bytes held in memory; from a plain QByteArray as well.
  PictureBytes(QByteArray bytes);  // NOLINT(google-explicit-constructor)
  // The open file, whose first bytes `head` holds.
  static PictureBytes OnDisk(std::shared_ptr<const InputFile> file, QByteArray head);

  std::int64_t size() const { return size_; }
  bool isEmpty() const { return size_ == 0; }
  bool inMemory() const { return file_ == nullptr; }
  // All the bytes when in memory; else the first bytes, enough to tell
  // the format.
  const QByteArray& memory() const { return memory_; }

  // Reads up to count bytes from `offset`; fewer only where the file ends.
  InputFileRead ReadAt(std::int64_t offset, char* into, std::int64_t count) const;

 private:
  QByteArray memory_;
  std::shared_ptr<const InputFile> file_;
  std::int64_t size_ = 0;
};

}  // namespace hiyomi
