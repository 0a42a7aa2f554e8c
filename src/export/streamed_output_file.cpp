#include "streamed_output_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>

namespace hiyomi {
namespace {

// A file's contents mapped read-only, unmapped with the object.
class MappedContents {
 public:
  explicit MappedContents(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size <= 0) return;
    void* at = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_SHARED, fd, 0);
    if (at == MAP_FAILED) return;
    data_ = at;
    size_ = static_cast<std::size_t>(info.st_size);
  }
  ~MappedContents() {
    if (data_ != nullptr) ::munmap(data_, size_);
  }
  MappedContents(const MappedContents&) = delete;
  MappedContents& operator=(const MappedContents&) = delete;

  bool mapped() const { return data_ != nullptr; }

  // The contents where they lie, while the object lives.
  QByteArray bytes() const {
    return QByteArray::fromRawData(static_cast<const char*>(data_), static_cast<qsizetype>(size_));
  }

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace

StreamedOutputFile::StreamedOutputFile(const std::string& path) : staged_(StagedFile::Open(path, DiskFlush::Skip)) {
  if (staged_.descriptor() < 0) return;
  // The device writes through a descriptor of its own, which it closes;
  // the staged file's stays open for reading the contents back.
  const int fd = ::fcntl(staged_.descriptor(), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) {
    staged_.Close(errno);
    return;
  }
  device_.emplace(fd);
}

const FileWriteResult& StreamedOutputFile::written() {
  if (device_ && device_->error() != 0) {
    staged_.Close(device_->error());
    device_.reset();
  }
  return staged_.written();
}

bool StreamedOutputFile::AppendUpdate(
    const std::function<std::optional<QByteArray>(const QByteArray& contents)>& update) {
  std::optional<QByteArray> appended;
  {
    const MappedContents contents(staged_.descriptor());
    if (!contents.mapped()) return false;
    appended = update(contents.bytes());
  }
  if (!appended) return false;
  device_->write(*appended);
  return true;
}

FileWriteResult StreamedOutputFile::Commit() {
  if (!written().ok) return written();
  device_.reset();
  return staged_.Commit();
}

}  // namespace hiyomi
