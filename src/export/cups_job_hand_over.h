#pragma once

#include <string>

#include "print_job_hand_over.h"

namespace hiyomi {

// Hands jobs to CUPS (the server CUPS_SERVER or the client settings name):
// creates the job, sends the file as its one document and checks the
// server's answer to the document's end. A job that fails part-way is
// cancelled, so that nothing of it prints.
class CupsJobHandOver : public PrintJobHandOver {
 public:
  HandOverResult handOver(const std::string& path, const PrintJob& job) override;
};

}  // namespace hiyomi
