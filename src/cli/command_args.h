#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace hiyomi {

// A whole decimal number (digits only, no sign or blanks) within min..max.
std::optional<int> ParseNumberInRange(const QString& text, int min, int max);

// Writes text to stdout and flushes it; false, after a message on stderr,
// when any of it could not be written.
bool WriteStandardOutput(const std::string& text);

// Prints "hiyomi: MESSAGE" on stderr, bytes of arguments as they came,
// and gives the usage-error status 2.
int UsageError(const QString& message);

// Prints "hiyomi: cannot read picture FAILURE" on stderr for each failure
// (a picture's path and the reason).
void ReportPictureFailures(const std::vector<std::string>& failures);

// A path given on the command line, relative ones taken from callerFolder,
// the folder the command was started in.
QString CallerPath(const QString& callerFolder, const QString& path);

}  // namespace hiyomi
