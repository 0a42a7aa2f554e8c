/*
 * Writes the parts to a hidden temporary file beside the target, flushes it to disk and renames it
 * over the target on request. The constructor does all the writing, Commit only the rename, and
 * the destructor removes what was not committed. Failures are kept as text in error_, which
 * decides ok().
 */
#include "staged_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace hiyomi {

namespace {

std::string SystemMessage(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string WriteFailure(const std::string& path, int error) {
  return "書き込めません: " + path + " (" + SystemMessage(error) + ")";
}

// A name in the target's folder that no other writer of this process or of
// another process picks at the same time.
std::string TemporaryNameFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> serial{0};
  std::filesystem::path folder = target.parent_path();
  // A bare "a.pdf" has no parent path, so its temporary name becomes "./.a.pdf.PID.0.tmp".
  if (folder.empty()) folder = ".";
  const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                           std::to_string(serial.fetch_add(1)) + ".tmp";
  return (folder / name).string();
}

bool WriteAll(int fd, ByteView bytes, int& error) {
  const std::uint8_t* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // A write may take only part: after 4 of 10 bytes, the loop goes on with the remaining 6.
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

StagedFile::StagedFile(const std::string& target, std::initializer_list<ByteView> parts) : target_(target) {
  const std::filesystem::path targetPath(target);
  if (targetPath.filename().empty()) {
    error_ = WriteFailure(target, EISDIR);
    return;
  }
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryNameFor(targetPath);
    // O_EXCL refuses a name that exists, such as a leftover file; the next attempt then uses a new
    // serial number.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error_ = WriteFailure(target, errno);
    return;
  }
  int error = 0;
  bool written = true;
  for (ByteView part : parts) {
    if (!WriteAll(fd, part, error)) {
      written = false;
      break;
    }
  }
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete contents.
  if (written && ::fsync(fd) != 0) {
    written = false;
    error = errno;
  }
  // Closes even after a failure, but keeps the first error as the reason.
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    error_ = WriteFailure(target, error);
    return;
  }
  temporary_ = temporary;
}

StagedFile::~StagedFile() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)), error_(std::move(other.error_)) {
  // A moved-from string may keep its text, and this destructor would then delete the file the new
  // object owns.
  other.temporary_.clear();
}

bool StagedFile::Commit() {
  if (!ok()) return false;
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error_ = WriteFailure(target_, errno);
    ::unlink(temporary_.c_str());
  }
  // Either way the temporary name is gone, so the destructor must not unlink it.
  temporary_.clear();
  return ok();
}

FileWriteResult ReplaceFileContents(const std::string& path, std::initializer_list<ByteView> parts) {
  StagedFile staged(path, parts);
  staged.Commit();
  return {staged.ok(), staged.error()};
}

}  // namespace hiyomi
