/*
 * Implements the write side of an unbuffered device over a file descriptor it owns. The first
 * error sticks in error_: later writes are refused, and finish reports it after flushing and
 * closing.
 */
#include "checked_file_device.h"

#include <unistd.h>

#include <cerrno>

namespace hiyomi {

CheckedFileDevice::CheckedFileDevice(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

CheckedFileDevice::~CheckedFileDevice() {
  // finish sets fd_ to -1, so this closes only a descriptor that was never finished, without a
  // flush or a report.
  if (fd_ >= 0) ::close(fd_);
}

qint64 CheckedFileDevice::readData(char*, qint64) { return -1; }

qint64 CheckedFileDevice::writeData(const char* data, qint64 size) {
  if (error_ != 0 || fd_ < 0) return -1;
  qint64 done = 0;
  while (done < size) {
    const ssize_t wrote = ::write(fd_, data + done, static_cast<size_t>(size - done));
    if (wrote < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so it is recorded as ENOSPC; otherwise the loop could spin
    // without progress.
    if (wrote <= 0) {
      error_ = wrote < 0 ? errno : ENOSPC;
      written_ += done;
      return -1;
    }
    done += wrote;
  }
  written_ += done;
  return done;
}

int CheckedFileDevice::finish() {
  if (fd_ < 0) return error_;
  // The descriptor is closed even after a failure, and error_ keeps the earliest errno. A second
  // call returns that same result.
  if (::fsync(fd_) != 0 && error_ == 0) error_ = errno;
  if (::close(fd_) != 0 && error_ == 0) error_ = errno;
  fd_ = -1;
  close();
  return error_;
}

}  // namespace hiyomi
