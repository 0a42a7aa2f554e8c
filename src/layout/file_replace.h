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

// Writes the parts, one after the other, to a new file beside the target
// and renames it over the target, so the target holds either its old
// contents or all the new ones; a failed write removes the new file. An
// existing target keeps its permission bits; where the target is a symbolic
// link, the file it points to is replaced.
FileWriteResult ReplaceFileContents(const std::string& path,
                                    std::span<const std::string_view> parts,
                                    DiskFlush flush = DiskFlush::Wait);

inline FileWriteResult ReplaceFileContents(const std::string& path, std::string_view bytes) {
  const std::string_view parts[] = {bytes};
  return ReplaceFileContents(path, parts);
}

}  // namespace hiyomi
