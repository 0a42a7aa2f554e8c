#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hiyomi {

// Up to `bytes` of the regular file at path, from its start; fewer for a
// shorter file, none for a file that cannot be opened or is no regular
// file (a pipe or a device is not waited on).
std::vector<std::uint8_t> ReadFileHead(const std::string& path, std::size_t bytes);

}  // namespace hiyomi
