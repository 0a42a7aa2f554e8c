/*
 * Replaces a file by writing its new contents under a temporary name in the same folder and
 * renaming that over the target. Open holds the folder as a descriptor and creates the temporary
 * file, Write or the caller fills it, Close ends the writing, and Commit does the rename. Open and
 * Close record their outcome in written_, and Commit hands an earlier failure back unchanged. A
 * non-empty temporaryName_ means there is still a file to remove, which Discard, the destructor
 * and the moves rely on.
 */
#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "message_text.h"

namespace hiyomi {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".hiyomi-";
constexpr std::string_view kTemporarySuffix = ".tmp";
// Must agree with the modulus in CreateTemporary, whose largest number is 999999999.
constexpr std::size_t kMaxTemporaryDigits = 9;

FileWriteResult Failure(const std::string& path, const std::string& reason) {
  return {false, FillMessage(MessageText("Message", "cannot write the file %1 (%2)"), {path, reason})};
}

FileWriteResult Failure(const std::string& path, int error) { return Failure(path, std::strerror(error)); }

std::string NotAFile() { return MessageText("Message", "it is not a regular file, so it is not replaced"); }

// What stands at the target's place now.
enum class TargetKind { Missing, RegularFile, Link, Other, Unknown };

// Looks at a link itself, not at what it points to. Callers refuse only Other, so after Unknown
// the create or rename that follows decides the outcome.
TargetKind KindOf(int folder, const std::string& name, struct stat& info) {
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? TargetKind::Missing : TargetKind::Unknown;
  }
  if (S_ISREG(info.st_mode)) return TargetKind::RegularFile;
  if (S_ISLNK(info.st_mode)) return TargetKind::Link;
  return TargetKind::Other;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, and Close would take a 0 passed on by Write as success.
    if (count == 0) errno = EIO;
    if (count <= 0) return false;
    // A write may be partial: if 10 of 25 bytes went in, the next round offers the other 15.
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

// Creates a new file ".hiyomi-<random>.tmp" in the folder; -1 on failure
// with errno set. The name is short, so that it fits wherever the target's
// name does.
int CreateTemporary(int folder, std::string& name) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = std::string(kTemporaryPrefix) + std::to_string(random() % 1000000000ULL) +
           std::string(kTemporarySuffix);
    // With O_EXCL a name already taken, even by a link, fails with EEXIST, the one error that
    // another number can cure.
    const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

StagedFile::StagedFile(std::string path, DiskFlush flush) : path_(std::move(path)), flush_(flush) {}

StagedFile StagedFile::Open(const std::string& path, DiskFlush flush) {
  StagedFile staged(path, flush);
  const std::size_t slash = path.rfind('/');
  // "a.ini" gives ".", "/a.ini" gives "/" and "out/a.ini" gives "out".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  staged.name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  if (staged.name_.empty() || staged.name_ == "." || staged.name_ == "..") {
    staged.written_ = Failure(path, EISDIR);
    return staged;
  }

  staged.folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (staged.folder_ < 0) {
    staged.written_ = Failure(path, errno);
    return staged;
  }
  struct stat existing {};
  const TargetKind kind = KindOf(staged.folder_, staged.name_, existing);
  if (kind == TargetKind::Other) {
    staged.written_ = Failure(path, NotAFile());
    return staged;
  }

  staged.fd_ = CreateTemporary(staged.folder_, staged.temporaryName_);
  if (staged.fd_ < 0) {
    staged.written_ = Failure(path, errno);
    // After a failure the last name tried may belong to another file, which Discard would
    // otherwise delete.
    staged.temporaryName_.clear();
    return staged;
  }
  staged.written_ = {true, {}};
  // fchmod is not subject to the umask, unlike the mode given at creation. A replaced link lends
  // no bits.
  if (kind == TargetKind::RegularFile && ::fchmod(staged.fd_, existing.st_mode & 07777) != 0) staged.Close(errno);
  return staged;
}

StagedFile StagedFile::Write(const std::string& path, std::span<const std::string_view> parts,
                             DiskFlush flush) {
  StagedFile staged = Open(path, flush);
  if (staged.fd_ >= 0) staged.Close(WriteParts(staged.fd_, parts) ? 0 : errno);
  return staged;
}

const FileWriteResult& StagedFile::Close(int error) {
  if (fd_ < 0) return written_;
  // The first error is the one reported, but the descriptor is closed in every case.
  if (error == 0 && flush_ == DiskFlush::Wait && ::fsync(fd_) != 0) error = errno;
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error != 0) {
    Discard();
    written_ = Failure(path_, error);
  }
  return written_;
}

StagedFile StagedFile::Refused(const std::string& path, const std::string& reason) {
  StagedFile refused(path, DiskFlush::Skip);
  refused.written_ = Failure(path, reason);
  return refused;
}

// The source is left with no descriptors and no temporary name, so its destructor neither closes
// nor removes what has moved here.
StagedFile::StagedFile(StagedFile&& other) noexcept
    : path_(std::move(other.path_)),
      name_(std::move(other.name_)),
      temporaryName_(std::exchange(other.temporaryName_, {})),
      folder_(std::exchange(other.folder_, -1)),
      fd_(std::exchange(other.fd_, -1)),
      flush_(other.flush_),
      written_(std::move(other.written_)) {}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    // Needs folder_ still open, since the name is removed relative to it; the destructor keeps the
    // same order.
    Discard();
    if (folder_ >= 0) ::close(folder_);
    path_ = std::move(other.path_);
    name_ = std::move(other.name_);
    temporaryName_ = std::exchange(other.temporaryName_, {});
    folder_ = std::exchange(other.folder_, -1);
    fd_ = std::exchange(other.fd_, -1);
    flush_ = other.flush_;
    written_ = std::move(other.written_);
  }
  return *this;
}

StagedFile::~StagedFile() {
  if (fd_ >= 0) ::close(fd_);
  Discard();
  if (folder_ >= 0) ::close(folder_);
}

void StagedFile::Discard() {
  if (temporaryName_.empty()) return;
  ::unlinkat(folder_, temporaryName_.c_str(), 0);
  temporaryName_.clear();
}

FileWriteResult StagedFile::Commit() {
  Close(0);
  // A successful write without a temporary name was already committed or moved from, so a second
  // Commit gives EINVAL.
  if (!written_.ok || temporaryName_.empty()) return written_.ok ? Failure(path_, EINVAL) : written_;
  struct stat existing {};
  if (KindOf(folder_, name_, existing) == TargetKind::Other) {
    Discard();
    return Failure(path_, NotAFile());
  }
  if (::renameat(folder_, temporaryName_.c_str(), folder_, name_.c_str()) != 0) {
    // Saved first because the unlink in Discard can change errno.
    const int error = errno;
    Discard();
    return Failure(path_, error);
  }
  temporaryName_.clear();
  // Flushes the folder entry that the rename changed. The target is already replaced, so the
  // result does not alter the outcome.
  if (flush_ == DiskFlush::Wait) ::fsync(folder_);
  return {true, {}};
}

FileWriteResult ReplaceFileContents(const std::string& path, std::span<const std::string_view> parts,
                                    DiskFlush flush) {
  StagedFile staged = StagedFile::Write(path, parts, flush);
  return staged.Commit();
}

bool IsTemporaryFileName(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return false;
  // The lengths cannot underflow: the prefix ends in '-', which the suffix lacks, so the two never
  // overlap.
  const std::string_view digits =
      name.substr(kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
  if (digits.empty() || digits.size() > kMaxTemporaryDigits) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

void RemoveStaleTemporaryFiles(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator entry(folder, ec); !ec && entry != fs::directory_iterator(); entry.increment(ec)) {
    if (!IsTemporaryFileName(entry->path().filename().native())) continue;
    const fs::file_status status = entry->symlink_status(ec);
    if (ec) return;
    // Unlinking a link removes only the link.
    if (fs::is_regular_file(status) || fs::is_symlink(status)) ::unlink(entry->path().c_str());
  }
}

}  // namespace hiyomi
