#pragma once

#include <string>
#include <string_view>

namespace hiyomi {

struct FileWriteResult {
  bool ok = false;
  std::string error;  // why the write failed, for the user; empty on success
};

// Writes the bytes to a new file beside the target and renames it over the
// target, so the target holds either its old contents or all the new ones.
// An existing target keeps its permission bits; where the target is a
// symbolic link, the file it points to is replaced.
FileWriteResult ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace hiyomi
