#include "output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace hiyomi {

namespace {

FileWriteResult Failure(const std::string& path, int error) {
  return {false, "ファイルを書き込めません: " + path + " (" + std::generic_category().message(error) + ")"};
}

// A name in the target's folder that no other writer, in this process or
// another, takes at the same time.
std::string TemporaryNameFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> serial{0};
  std::filesystem::path temporary = target;
  temporary.replace_filename("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                             std::to_string(serial.fetch_add(1)) + ".tmp");
  return temporary.string();
}

bool WriteAll(int fd, ByteView bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

FileWriteResult ReplaceOutputFile(const std::string& path, std::initializer_list<ByteView> parts) {
  const std::filesystem::path target(path);
  if (!target.has_filename()) return Failure(path, EISDIR);

  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryNameFor(target);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Failure(path, errno);

  bool ok = true;
  for (ByteView part : parts) {
    ok = WriteAll(fd, part);
    if (!ok) break;
  }
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return Failure(path, error);
  }
  return {true, {}};
}

}  // namespace hiyomi
