#pragma once

#include <span>
#include <string>
#include <string_view>

namespace hiyomi {

struct FileWriteResult {
  bool ok = false;
  std::string error;  // why the write failed, for the user; empty on success
};

// Whether a replaced file is flushed to the disk before the call returns.
// Settings are; output that the next run makes again need not wait for it.
enum class DiskFlush { Wait, Skip };

// A new file written in full under a temporary name beside its target, and
// renamed over the target by Commit. Only a regular file or a symbolic link
// is ever replaced: the link itself gives way to the new file and whatever
// it points to stays as it was. A folder, a device or a named pipe of the
// target's name is refused. The temporary file is made and renamed within
// the folder as it was when the write began, so a folder swapped for a link
// in between does not lead the file elsewhere. A file that is never
// committed is removed with the object.
class StagedFile {
 public:
  // Writes the parts, one after the other, as the new contents of path. An
  // existing regular target lends the new file its permission bits.
  static StagedFile Write(const std::string& path, std::span<const std::string_view> parts,
                          DiskFlush flush);

  // Makes the temporary file for path and leaves it open, for reading and
  // writing, through descriptor(): the caller writes the new contents as
  // they come, and Close ends the write.
  static StagedFile Open(const std::string& path, DiskFlush flush);

  // A file that is not written, for the reason given.
  static StagedFile Refused(const std::string& path, const std::string& reason);

  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&& other) noexcept;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  // Whether every byte is in the temporary file, and why not.
  const FileWriteResult& written() const { return written_; }
  // The target's name within its folder, and the temporary file's name
  // there until Commit (empty when nothing is written).
  const std::string& targetName() const { return name_; }
  const std::string& temporaryName() const { return temporaryName_; }

  // The temporary file that Open left open; -1 once it is closed.
  int descriptor() const { return fd_; }

  // Closes the temporary file that Open left open. error, the errno of a
  // write into it that failed (0 when every write went in), makes the write
  // fail with that reason and removes the file.
  const FileWriteResult& Close(int error);

  // Renames the written file over its target, closing it first when Open
  // left it open. Fails when the write did, or when the target has
  // meanwhile become something that is not replaced.
  FileWriteResult Commit();

 private:
  StagedFile(std::string path, DiskFlush flush);
  void Discard();

  std::string path_;
  std::string name_;
  std::string temporaryName_;
  int folder_ = -1;
  int fd_ = -1;
  DiskFlush flush_ = DiskFlush::Wait;
  FileWriteResult written_;
};

// Writes the parts as the new contents of path and renames them over it, so
// the target holds either its old contents or all the new ones; a failed
// write removes the new file.
FileWriteResult ReplaceFileContents(const std::string& path,
                                    std::span<const std::string_view> parts,
                                    DiskFlush flush = DiskFlush::Wait);

inline FileWriteResult ReplaceFileContents(const std::string& path, std::string_view bytes) {
  const std::string_view parts[] = {bytes};
  return ReplaceFileContents(path, parts);
}

// Whether name is one this module gives its temporary files.
bool IsTemporaryFileName(std::string_view name);

// Removes the temporary files that writes into folder left behind when their
// process was killed. Nothing else is touched: no other name, no folder.
void RemoveStaleTemporaryFiles(const std::string& folder);

}  // namespace hiyomi
