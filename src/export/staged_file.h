#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace hiyomi {

using ByteView = std::span<const std::uint8_t>;

// The outcome of writing a file: ok, or the reason it failed.
struct FileWriteResult {
  bool ok = false;
  std::string error;  // empty when ok
};

// A file written whole under a temporary name in its target's folder and
// put in place by Commit. Until then an earlier file of the target's name
// stays as it was; a staged file that is never committed is removed.
class StagedFile {
 public:
  // Writes the parts one after the other into a new temporary file beside
  // target. On failure nothing is left behind and error() says why.
  StagedFile(const std::string& target, std::initializer_list<ByteView> parts);
  ~StagedFile();

  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& target() const { return target_; }

  // Renames the temporary file over the target. False (with error() set and
  // the temporary file removed) when the write had failed or the rename fails.
  bool Commit();

 private:
  std::string target_;
  std::string temporary_;  // empty once committed or removed
  std::string error_;
};

// Writes the parts as the whole new content of the file path: a temporary
// file in the same folder, renamed over path when it is complete.
FileWriteResult ReplaceFileContents(const std::string& path, std::initializer_list<ByteView> parts);

}  // namespace hiyomi
