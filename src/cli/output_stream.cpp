/*
 * Gives commands checked output and messages a terminal can show. OutputStream remembers the first
 * failure across writes, and Finish turns it into a message and status 1, so Finish must come
 * after the last Write.
 */
#include "cli/output_stream.h"

#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/command_text.h"

namespace hiyomi {

void OutputStream::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  // Cleared so that an older errno is not taken for the cause; EIO stands in when the failure sets
  // none.
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size() && error_ == 0) {
    error_ = errno != 0 ? errno : EIO;
  }
}

int OutputStream::Finish(int status) {
  errno = 0;
  // Buffered bytes may fail only here, after each fwrite has reported success.
  if (std::fflush(stream_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
  if (std::ferror(stream_) != 0 && error_ == 0) error_ = EIO;
  if (error_ == 0) return status;
  const QString reason = QString::fromLocal8Bit(std::strerror(error_));
  PrintMessage(CommandText::tr("cannot write the output: %1").arg(reason).toLocal8Bit().constData());
  return 1;
}

std::string TerminalSafe(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  char escape[8];
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool c0 = (byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F;
    const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c0) {
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      safe += escape;
    } else if (c1) {
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned char>(text[++i]));
      safe += escape;
    } else {
      safe += static_cast<char>(byte);
    }
  }
  return safe;
}

void PrintMessage(std::string_view message) {
  std::fprintf(stderr, "hiyomi: %s\n", TerminalSafe(message).c_str());
}

void HoldClosedStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (opened < 0) return;
    // open takes the lowest free descriptor, and lower ones are already filled, so it normally
    // equals fd. Close-on-exec is then cleared, so that child programs inherit the stream.
    if (opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    } else {
      ::fcntl(fd, F_SETFD, 0);
    }
  }
}

}  // namespace hiyomi
