/*
 * Reads the folder with getcwd into 4096 bytes, doubled on each ERANGE (8192, 16384), and converts
 * between raw bytes and text in both directions.
 */
#include "platform/working_folder.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/argument_bytes.h"

namespace hiyomi {

QString WorkingFolder() {
  std::vector<char> path(4096);
  while (::getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) return {};
    path.resize(path.size() * 2);
  }
  return ArgumentText(path.data());
}

bool EnterWorkingFolder(const QString& folder) { return ::chdir(ArgumentBytes(folder).c_str()) == 0; }

}  // namespace hiyomi
