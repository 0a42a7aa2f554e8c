#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace hiyomi {

// A whole decimal number (digits only, no sign or blanks) within min..max.
std::optional<int> ParseNumberInRange(const QString& text, int min, int max);

// Prints "hiyomi: MESSAGE" on stderr, bytes of arguments as they came, and gives the usage-error status 2.
int UsageError(const QString& message);

}  // namespace hiyomi
