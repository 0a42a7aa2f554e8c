#pragma once

#include <QByteArray>

#include <functional>
#include <optional>
#include <string>

#include "checked_file_device.h"
#include "layout/file_replace.h"

namespace hiyomi {

// An output file too large to be held in memory, written while it is made:
// into a temporary file beside its target, through a device that checks
// every write, and renamed over the target by Commit. A failure leaves an
// earlier file of that name whole and removes the temporary file; as with
// StageOutputFile, nothing waits for the disk.
class StreamedOutputFile {
 public:
  explicit StreamedOutputFile(const std::string& path);

  // Whether every byte so far is in the file, and why not: the error names
  // the target and the reason.
  const FileWriteResult& written();

  // Where the contents are written; only while written() is ok.
  CheckedFileDevice& device() { return *device_; }

  // Appends the bytes that update gives for the contents written so far,
  // which it reads where they lie in the file, mapped rather than copied.
  // False when update gives nothing or the file cannot be mapped; a write
  // that fails shows in written(). Only while written() is ok.
  bool AppendUpdate(const std::function<std::optional<QByteArray>(const QByteArray& contents)>& update);

  // Renames the file, when every byte is in it, over its target.
  FileWriteResult Commit();

 private:
  StagedFile staged_;
  std::optional<CheckedFileDevice> device_;
};

}  // namespace hiyomi
