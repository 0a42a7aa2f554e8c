#pragma once

#include <optional>
#include <string>

#include "checked_file_device.h"

namespace hiyomi {

// The PDF file of one print job: made new in a folder and written through
// a CheckedFileDevice, then closed and checked before anything uses it.
// Removed with the object unless kept.
class PrintJobFile {
 public:
  explicit PrintJobFile(const std::string& folder);
  ~PrintJobFile();

  PrintJobFile(const PrintJobFile&) = delete;
  PrintJobFile& operator=(const PrintJobFile&) = delete;

  // Why the file could not be made, for the user, or nothing.
  const std::optional<std::string>& openError() const { return openError_; }

  // Where the PDF is written; only when the file was made.
  CheckedFileDevice& device() { return *device_; }
  const std::string& path() const { return path_; }

  // Closes the file and checks it: why it does not hold the whole PDF, for
  // the user, or nothing when it does.
  std::optional<std::string> finish();

  // Renames the finished file to target, which is then no longer removed;
  // why not, for the user, or nothing.
  std::optional<std::string> keepAs(const std::string& target);

 private:
  std::string folder_;
  std::string path_;
  std::optional<std::string> openError_;
  std::optional<CheckedFileDevice> device_;
};

}  // namespace hiyomi
