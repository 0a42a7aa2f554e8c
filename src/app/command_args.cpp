/*
 * Small helpers for the commands: strict number parsing, output whose failures are reported, and
 * paths resolved against the caller's folder.
 */
#include "app/command_args.h"

#include <QDir>

#include <cstdio>

namespace hiyomi {

std::optional<int> ParseNumberInRange(const QString& text, int min, int max) {
  // At most nine digits, so the largest value, 999999999, fits an int and toInt cannot overflow.
  if (text.isEmpty() || text.size() > 9) return std::nullopt;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  const int value = text.toInt();
  if (value < min || value > max) return std::nullopt;
  return value;
}

bool WriteStandardOutput(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // Buffered text can still fail to reach its target, so success needs the flush as well.
  if (written && std::fflush(stdout) == 0) return true;
  std::fputs("hiyomi: could not write to standard output\n", stderr);
  return false;
}

int UsageError(const QString& message) {
  std::fprintf(stderr, "hiyomi: %s\n", message.toLocal8Bit().constData());
  return 2;
}

QString CallerPath(const QString& callerFolder, const QString& path) {
  return QDir(callerFolder).absoluteFilePath(path);
}

}  // namespace hiyomi
