/*
 * Manages the life of a print job's temporary PDF. The constructor creates it under a unique name,
 * finish closes and checks it, and keepAs moves it to its final place. path_ doubles as the mark
 * of ownership: while it is not empty, the destructor deletes that file.
 */
#include "print_job_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "layout/message_text.h"
#include "pdf_file_check.h"

namespace hiyomi {
namespace {

constexpr char kNamePattern[] = "/hiyomi-print-XXXXXX.pdf";
// mkostemps expects the six X directly before a suffix of this length, so it must change along
// with the pattern.
constexpr int kSuffixLength = 4;  // ".pdf"

std::string CannotWrite(const std::string& folder, int error) {
  return FillMessage(MessageText("Message", "cannot write the print job into %1 (%2)"),
                     {folder, std::strerror(error)});
}

}  // namespace

PrintJobFile::PrintJobFile(const std::string& folder) : folder_(folder) {
  std::string pattern = folder + kNamePattern;
  // mkostemps writes the chosen name into the buffer, which must be writable and end with a null.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemps(name.data(), kSuffixLength, O_CLOEXEC);
  if (fd < 0) {
    // path_ and device_ stay empty, so device and finish must not be used after this.
    openError_ = CannotWrite(folder, errno);
    return;
  }
  path_ = name.data();
  device_.emplace(fd);
}

PrintJobFile::~PrintJobFile() {
  if (!path_.empty()) ::unlink(path_.c_str());
}

std::optional<std::string> PrintJobFile::finish() {
  // Closing comes first, so that the check sees the finished file.
  if (const int error = device_->finish(); error != 0) return CannotWrite(folder_, error);
  if (std::optional<std::string> problem = PdfFileProblem(path_, device_->written())) {
    return FillMessage(MessageText("Message", "the print job written into %1 is not a whole PDF (%2)"),
                       {folder_, *problem});
  }
  return std::nullopt;
}

std::optional<std::string> PrintJobFile::keepAs(const std::string& target) {
  // A failed rename leaves path_ set, and the file is still removed with the object.
  if (std::rename(path_.c_str(), target.c_str()) != 0) {
    return FillMessage(MessageText("Message", "cannot write the file %1 (%2)"), {target, std::strerror(errno)});
  }
  path_.clear();
  return std::nullopt;
}

}  // namespace hiyomi
