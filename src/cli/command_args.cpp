/*
 * Small helpers shared by the commands: they check numbers, write results to stdout, report errors
 * on stderr and resolve the caller's paths.
 */
#include "cli/command_args.h"

#include <QDir>

#include <cstdio>
#include <string>

#include "cli/command_text.h"
#include "cli/output_stream.h"
#include "platform/argument_bytes.h"

namespace hiyomi {

std::optional<int> ParseNumberInRange(const QString& text, int min, int max) {
  // Nine digits at most reach 999999999, which fits an int, so toInt cannot overflow. Leading
  // zeros count towards the limit.
  if (text.isEmpty() || text.size() > 9) return std::nullopt;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  const int value = text.toInt();
  if (value < min || value > max) return std::nullopt;
  return value;
}

bool WriteStandardOutput(const std::string& text) {
  OutputStream out(stdout);
  out.Write(text);
  return out.Finish(0) == 0;
}

int UsageError(const QString& message) {
  PrintMessage(ArgumentBytes(message).c_str());
  return 2;
}

void ReportPictureFailures(const std::vector<std::string>& failures) {
  for (const std::string& failure : failures) {
    PrintMessage(ArgumentBytes(CommandText::tr("cannot read picture %1").arg(ArgumentText(failure))).c_str());
  }
}

QString CallerPath(const QString& callerFolder, const QString& path) {
  // An absolute path ignores callerFolder and keeps pointing to the same place.
  return QDir(callerFolder).absoluteFilePath(path);
}

}  // namespace hiyomi
