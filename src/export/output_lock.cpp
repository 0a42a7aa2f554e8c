#include "output_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "layout/message_text.h"

namespace hiyomi {

namespace {

constexpr const char* kLockName = "/.hiyomi-lock";

std::string CannotLock(const std::string& folder, int error) {
  return FillMessage(MessageText("Message", "cannot take the lock of the folder %1 (%2)"),
                     {folder, std::strerror(error)});
}

// Whether fd is still the file that path names: a run that released the
// lock may have removed it between this run's open and its flock.
bool StillNamed(int fd, const std::string& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

OutputLock::OutputLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

OutputLock::OutputLock(OutputLock&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

OutputLock& OutputLock::operator=(OutputLock&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

OutputLock::~OutputLock() { Release(); }

std::optional<OutputLock> OutputLock::Take(const std::string& folder, std::string& error) {
  const std::string path = folder + kLockName;
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      error = FillMessage(MessageText("Message", "cannot write into the folder %1 (%2)"),
                          {folder, std::strerror(errno)});
      return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int reason = errno;
      ::close(fd);
      error = reason == EWOULDBLOCK
                  ? FillMessage(MessageText("Message",
                                            "another run is writing into the folder %1; try again when it has ended"),
                                {folder})
                  : CannotLock(folder, reason);
      return std::nullopt;
    }
    if (StillNamed(fd, path)) return OutputLock(path, fd);
    ::close(fd);
  }
}

// Removes the file while the lock is still held, so that no run locks a
// file that is about to go.
void OutputLock::Release() {
  if (fd_ < 0) return;
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace hiyomi
