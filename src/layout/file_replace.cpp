#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace hiyomi {

namespace {

namespace fs = std::filesystem;

FileWriteResult Failure(const std::string& path, int error) {
  return {false, "ファイルを書き込めません: " + path + " (" + std::strerror(error) + ")"};
}

// The file that a write to path should replace: a symbolic link is followed
// to its target where that exists.
fs::path ReplacedFile(const std::string& path) {
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    const fs::path target = fs::canonical(path, ec);
    if (!ec) return target;
  }
  return path;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count == 0) errno = EIO;
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

bool WriteParts(int fd, std::span<const std::string_view> parts) {
  for (std::string_view part : parts) {
    if (!WriteAll(fd, part)) return false;
  }
  return true;
}

// Creates a new hidden file ".hiyomi-<random>.tmp" beside the target; -1 on
// failure with errno set. The name is short, so that it fits wherever the
// target's name does.
int CreateTemporary(const fs::path& target, fs::path& temporary) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target;
    temporary.replace_filename(".hiyomi-" + std::to_string(random() % 1000000000ULL) + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileWriteResult ReplaceFileContents(const std::string& path,
                                    std::span<const std::string_view> parts, DiskFlush flush) {
  const fs::path target = ReplacedFile(path);
  if (!target.has_filename()) return Failure(path, EISDIR);

  fs::path temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) return Failure(path, errno);

  struct stat existing {};
  bool ok = true;
  if (::stat(target.c_str(), &existing) == 0) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
  ok = ok && WriteParts(fd, parts) && (flush == DiskFlush::Skip || ::fsync(fd) == 0);
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return Failure(path, error);
  }
  if (flush == DiskFlush::Wait) SyncFolder(target.parent_path());
  return {true, {}};
}

}  // namespace hiyomi
