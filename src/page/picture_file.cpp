#include "picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "layout/message_text.h"

namespace hiyomi {
namespace {

// Larger files are refused rather than read into memory.
constexpr std::int64_t kLargestPictureFile = std::int64_t{1} << 30;

std::int64_t Nanoseconds(const timespec& t) {
  return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

std::string PicturePathForOpening(const std::string& path) {
  std::string result = path;
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

PictureFileOpening PictureFile::Open(const std::string& path) {
  if (path.empty()) return {std::nullopt, MessageText("Message", "no file name")};
  // Without O_NONBLOCK, opening a named pipe would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;  // before the message is translated, which may set errno
    return {std::nullopt, FillMessage(MessageText("Message", "cannot open: %1"), {std::strerror(error)})};
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return {std::nullopt, MessageText("Message", "not a regular file")};
  }
  const FileStamp stamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::int64_t>(info.st_size), Nanoseconds(info.st_mtim),
                        Nanoseconds(info.st_ctim)};
  return {PictureFile(fd, stamp), {}};
}

PictureFile::PictureFile(PictureFile&& other) noexcept : fd_(other.fd_), stamp_(other.stamp_) {
  other.fd_ = -1;
}

PictureFile::~PictureFile() {
  if (fd_ >= 0) ::close(fd_);
}

PictureFileBytes PictureFile::ReadAll() {
  const std::int64_t length = stamp_.size;
  if (length <= 0) return {std::nullopt, MessageText("Message", "the file is empty")};
  if (length > kLargestPictureFile) return {std::nullopt, MessageText("Message", "the file is too large")};
  QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
  std::int64_t done = 0;
  while (done < length) {
    const ssize_t got = ::read(fd_, bytes.data() + done, static_cast<std::size_t>(length - done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      return {std::nullopt, FillMessage(MessageText("Message", "cannot read: %1"), {std::strerror(error)})};
    }
    if (got == 0) return {std::nullopt, MessageText("Message", "the file ended before it was read in full")};
    done += got;
  }
  return {bytes, {}};
}

}  // namespace hiyomi
