#pragma once

#include <string>
#include <utility>
#include <vector>

namespace hiyomi {

// One job for a print queue: the PDF file to print and how.
struct PrintJob {
  std::string printer;  // the queue, as `lpstat -p` lists it; "QUEUE/INSTANCE" for an instance
  std::string title;
  std::vector<std::pair<std::string, std::string>> options;  // print system options, as name and value
};

struct HandOverResult {
  bool ok = false;
  std::string error;  // why the queue did not take the whole job, for the user; empty when ok
};

// Hands a finished, checked job file to the print system.
class PrintJobHandOver {
 public:
  virtual ~PrintJobHandOver() = default;

  // Sends the PDF file at path as job; ok only when the queue has taken
  // the whole file and acknowledged the job's end.
  virtual HandOverResult handOver(const std::string& path, const PrintJob& job) = 0;
};

}  // namespace hiyomi
