/*
 * Gives one way to read a picture's bytes, whether they are all in memory or mostly still in an
 * open file.
 */
#include "picture_bytes.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace hiyomi {

PictureBytes::PictureBytes(QByteArray bytes) : memory_(std::move(bytes)), size_(memory_.size()) {}

PictureBytes PictureBytes::OnDisk(std::shared_ptr<const InputFile> file, QByteArray head) {
  PictureBytes bytes(std::move(head));
  // Replaces the head's length by the whole file's, and has to come before the move empties
  // `file`.
  bytes.size_ = file->stamp().size;
  bytes.file_ = std::move(file);
  return bytes;
}

InputFileRead PictureBytes::ReadAt(std::int64_t offset, char* into, std::int64_t count) const {
  if (file_ != nullptr) return file_->ReadAt(offset, into, count);
  // An offset outside the bytes reads nothing and is no error.
  if (offset < 0 || offset >= size_ || count <= 0) return {0, {}};
  const std::int64_t copied = std::min(count, size_ - offset);
  std::memcpy(into, memory_.constData() + offset, static_cast<std::size_t>(copied));
  return {copied, {}};
}

}  // namespace hiyomi
