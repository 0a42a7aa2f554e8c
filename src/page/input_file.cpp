/*
 * Opens a regular file, notes its identity and reads it by explicit offsets. An InputFile owns its
 * descriptor and closes it when destroyed, and moving hands that duty on. Read is ReadAt from a
 * position that the object keeps.
 */
#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "layout/message_text.h"

namespace hiyomi {
namespace {

std::int64_t Nanoseconds(const timespec& t) {
  return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

InputFileOpening InputFile::Open(const std::string& path) {
  if (path.empty()) return {std::nullopt, MessageText("Message", "no file name")};
  // Without O_NONBLOCK, opening a named pipe would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;  // before the message is translated, which may set errno
    return {std::nullopt, FillMessage(MessageText("Message", "cannot open: %1"), {std::strerror(error)})};
  }
  struct stat info {};
  // Asks the open descriptor rather than the path, so the file checked is the very one that will
  // be read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return {std::nullopt, MessageText("Message", "not a regular file")};
  }
  const FileStamp stamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::int64_t>(info.st_size), Nanoseconds(info.st_mtim),
                        Nanoseconds(info.st_ctim)};
  return {InputFile(fd, stamp), {}};
}

InputFile::InputFile(InputFile&& other) noexcept
    : fd_(other.fd_), stamp_(other.stamp_), position_(other.position_) {
  // Keeps the moved-from object from closing the descriptor.
  other.fd_ = -1;
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

InputFileRead InputFile::Read(char* into, std::int64_t count) {
  const InputFileRead read = ReadAt(position_, into, count);
  // After an error the position still moves past the bytes that did arrive.
  position_ += read.count;
  return read;
}

InputFileRead InputFile::ReadAt(std::int64_t offset, char* into, std::int64_t count) const {
  std::int64_t done = 0;
  while (done < count) {
    // pread may give less than asked, hence the loop. It leaves the descriptor's own offset alone,
    // so parallel calls do not disturb each other.
    const ssize_t got = ::pread(fd_, into + done, static_cast<std::size_t>(count - done), offset + done);
    // A signal interrupted the call before any byte came; it is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      return {done, FillMessage(MessageText("Message", "cannot read: %1"), {std::strerror(error)})};
    }
    if (got == 0) break;
    done += got;
  }
  return {done, {}};
}

}  // namespace hiyomi
