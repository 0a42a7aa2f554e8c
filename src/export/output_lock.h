#pragma once

#include <optional>
#include <string>

namespace hiyomi {

// The exclusive hold of one run on an output folder: while a run holds it,
// no other run (of this process or another) writes or replaces files
// there. It is a flock on a small file in the folder, so a run that dies
// gives it up with its process; the file goes when the lock is released.
class OutputLock {
 public:
  OutputLock(OutputLock&& other) noexcept;
  OutputLock& operator=(OutputLock&& other) noexcept;
  OutputLock(const OutputLock&) = delete;
  OutputLock& operator=(const OutputLock&) = delete;
  ~OutputLock();

  // Takes the lock on folder without waiting.
  static std::optional<OutputLock> Take(const std::string& folder, std::string& error);

 private:
  OutputLock(std::string path, int fd);
  void Release();

  std::string path_;
  int fd_ = -1;
};

}  // namespace hiyomi
