/*
 * Reads into a buffer of the full requested size and then cuts it to the count read, so a shorter
 * file leaves no zero padding at the end.
 */
#include "file_head.h"

#include "input_file.h"

namespace hiyomi {

std::vector<std::uint8_t> ReadFileHead(const std::string& path, std::size_t bytes) {
  InputFileOpening opening = InputFile::Open(path);
  if (!opening.file) return {};
  std::vector<std::uint8_t> head(bytes);
  const InputFileRead read =
      opening.file->Read(reinterpret_cast<char*>(head.data()), static_cast<std::int64_t>(head.size()));
  head.resize(static_cast<std::size_t>(read.count));
  return head;
}

}  // namespace hiyomi
