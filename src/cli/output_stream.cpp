#include "cli/output_stream.h"

#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/command_text.h"

namespace hiyomi {

void OutputStream::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size() && error_ == 0) {
    error_ = errno != 0 ? errno : EIO;
  }
}

int OutputStream::Finish(int status) {
  errno = 0;
  if (std::fflush(stream_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
  if (std::ferror(stream_) != 0 && error_ == 0) error_ = EIO;
  if (error_ == 0) return status;
  const QString reason = QString::fromLocal8Bit(std::strerror(error_));
  std::fprintf(stderr, "hiyomi: %s\n",
               CommandText::tr("cannot write the output: %1").arg(reason).toLocal8Bit().constData());
  return 1;
}

void HoldClosedStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (opened < 0) return;
    if (opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    } else {
      ::fcntl(fd, F_SETFD, 0);
    }
  }
}

}  // namespace hiyomi
