#include "cups_job_hand_over.h"

#include <cups/cups.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "read_only_file.h"

namespace hiyomi {
namespace {

constexpr int kConnectTimeoutMs = 30000;
constexpr std::size_t kChunkBytes = 64 * 1024;

std::string LastCupsError() {
  const char* why = cupsLastErrorString();
  return why != nullptr && *why != '\0' ? why : ippErrorString(cupsLastError());
}

// The job's options in the form libcups takes them, freed with the object.
class CupsOptions {
 public:
  explicit CupsOptions(const PrintJob& job) {
    for (const auto& [name, value] : job.options) count_ = cupsAddOption(name.c_str(), value.c_str(), count_, &options_);
  }
  ~CupsOptions() { cupsFreeOptions(count_, options_); }
  CupsOptions(const CupsOptions&) = delete;
  CupsOptions& operator=(const CupsOptions&) = delete;

  int count() const { return count_; }
  cups_option_t* options() const { return options_; }

 private:
  int count_ = 0;
  cups_option_t* options_ = nullptr;
};

// A connection of its own to the server: a document that cannot be sent
// whole is broken off by closing it, which the server takes as a failed
// request and never prints.
class ServerConnection {
 public:
  ServerConnection()
      : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                           nullptr)) {}
  ~ServerConnection() { close(); }
  ServerConnection(const ServerConnection&) = delete;
  ServerConnection& operator=(const ServerConnection&) = delete;

  http_t* get() const { return http_; }
  void close() {
    if (http_ != nullptr) httpClose(http_);
    http_ = nullptr;
  }

 private:
  http_t* http_;
};

// Sends the file as the body of the started document; the errno of a
// failed read, or -1 when the server stopped taking it, or 0.
int SendFile(http_t* http, int fd) {
  std::vector<char> chunk(kChunkBytes);
  for (;;) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    if (cupsWriteRequestData(http, chunk.data(), static_cast<size_t>(got)) != HTTP_STATUS_CONTINUE) return -1;
  }
}

}  // namespace

HandOverResult CupsJobHandOver::handOver(const std::string& path, const PrintJob& job) {
  // An instance's name is for the client's saved options; the server knows
  // only the queue.
  const std::string queue = job.printer.substr(0, job.printer.find('/'));
  const ReadOnlyFile file(path);
  if (file.fd() < 0) return {false, std::strerror(errno)};
  ServerConnection connection;
  if (connection.get() == nullptr) return {false, LastCupsError()};

  const CupsOptions options(job);
  const int id = cupsCreateJob(connection.get(), queue.c_str(), job.title.c_str(), options.count(), options.options());
  if (id == 0) return {false, LastCupsError()};
  const auto cancelled = [&](std::string why) {
    connection.close();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), id, 0);
    return HandOverResult{false, std::move(why)};
  };
  if (cupsStartDocument(connection.get(), queue.c_str(), id, job.title.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    return cancelled(LastCupsError());
  }
  if (const int failure = SendFile(connection.get(), file.fd()); failure != 0) {
    return cancelled(failure > 0 ? std::strerror(failure) : LastCupsError());
  }
  if (cupsFinishDocument(connection.get(), queue.c_str()) >= IPP_STATUS_REDIRECTION_OTHER_SITE) {
    return cancelled(LastCupsError());
  }
  return {true, {}};
}

}  // namespace hiyomi
