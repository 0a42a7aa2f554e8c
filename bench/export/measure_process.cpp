// Runs a command several times and prints its wall time (median, least,
// most) and the largest peak resident memory of one run, as the kernel
// counts it for the child process. The command's standard output is
// dropped; its error output is shown.
//
//   measure_process [--runs N] [--cwd DIR] -- COMMAND [ARGUMENT...]

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Run {
  double milliseconds = 0;
  long peakKilobytes = 0;
};

int Usage() {
  std::fputs("usage: measure_process [--runs N] [--cwd DIR] -- COMMAND [ARGUMENT...]\n", stderr);
  return 2;
}

// One run of the command; false when it could not start or did not succeed.
bool RunOnce(char** command, const char* folder, Run& run) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (folder != nullptr && ::chdir(folder) != 0) _exit(126);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (nowhere >= 0) ::dup2(nowhere, STDOUT_FILENO);
    ::execvp(command[0], command);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return false;
  run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.peakKilobytes = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "measure_process: %s ended with status %d\n", command[0],
                 WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  const char* folder = nullptr;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--cwd") == 0 && i + 1 < argc) {
      folder = argv[++i];
    } else {
      return Usage();
    }
  }
  if (i + 1 >= argc || runs < 1) return Usage();
  char** command = argv + i + 1;

  std::vector<Run> results;
  for (int n = 0; n < runs; ++n) {
    Run run;
    if (!RunOnce(command, folder, run)) return 1;
    results.push_back(run);
  }

  std::vector<double> times;
  long peak = 0;
  for (const Run& run : results) {
    times.push_back(run.milliseconds);
    peak = std::max(peak, run.peakKilobytes);
  }
  std::sort(times.begin(), times.end());
  const double median = times.size() % 2 == 1 ? times[times.size() / 2]
                                              : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
  std::printf("runs %d  median %.1f ms  least %.1f ms  most %.1f ms  peak memory %.1f MB\n", runs, median,
              times.front(), times.back(), static_cast<double>(peak) / 1024.0);
  return 0;
}
