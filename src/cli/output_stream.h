#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace hiyomi {

// A command's output stream: every write is checked and the first failure
// kept, so that a full disk, /dev/full or a closed stream ends the command
// with a message instead of a silent success.
class OutputStream {
 public:
  explicit OutputStream(std::FILE* stream) : stream_(stream) {}

  void Write(std::string_view bytes);

  // Flushes the stream. status when everything was written; otherwise
  // prints why on stderr and gives 1.
  int Finish(int status);

 private:
  std::FILE* stream_;
  int error_ = 0;  // errno of the first failed write, 0 while all went well
};

// The text as a terminal should show it: control characters, which could
// move the cursor or set the window's title, are written out as escapes
// (\x1B, \u009B); line ends and tabs stay.
std::string TerminalSafe(std::string_view text);

// Writes "hiyomi: " and the message, safe for a terminal, as one line on
// the standard error.
void PrintMessage(std::string_view message);

// Makes the standard streams that the process was started without (closed
// descriptors 0, 1, 2) stand open on /dev/null, read-only: a file the
// command opens can then never take their place, and a write to them fails
// as it should.
void HoldClosedStandardStreams();

}  // namespace hiyomi
