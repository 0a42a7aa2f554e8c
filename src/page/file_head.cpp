#include "file_head.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hiyomi {

std::vector<std::uint8_t> ReadFileHead(const std::string& path, std::size_t bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info {};
  std::vector<std::uint8_t> head;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    head.resize(bytes);
    std::size_t filled = 0;
    while (filled < head.size()) {
      const ssize_t got = ::read(fd, head.data() + filled, head.size() - filled);
      if (got <= 0) break;
      filled += static_cast<std::size_t>(got);
    }
    head.resize(filled);
  }
  ::close(fd);
  return head;
}

}  // namespace hiyomi
