/*
 * Views the byte parts as characters without copying them and hands them, in order, to StagedFile;
 * replacing is staging followed at once by Commit.
 */
#include "output_file.h"

#include <string_view>
#include <vector>

namespace hiyomi {

StagedFile StageOutputFile(const std::string& path, std::initializer_list<ByteView> parts) {
  std::vector<std::string_view> chars;
  for (ByteView part : parts) {
    chars.emplace_back(reinterpret_cast<const char*>(part.data()), part.size());
  }
  return StagedFile::Write(path, chars, DiskFlush::Skip);
}

FileWriteResult ReplaceOutputFile(const std::string& path, std::initializer_list<ByteView> parts) {
  return StageOutputFile(path, parts).Commit();
}

}  // namespace hiyomi
