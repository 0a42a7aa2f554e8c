/*
 * Tries UTF-8 before CP932, because UTF-8 bytes can also be valid CP932 and would then be shown as
 * the wrong characters.
 */
#include "platform/readable_file_name.h"

#include <optional>
#include <string>

#include "layout/cp932.h"
#include "layout/utf8.h"

namespace hiyomi {

QString ReadableFileName(std::string_view bytes) {
  const auto size = static_cast<qsizetype>(bytes.size());
  if (IsValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), size);
  if (const std::optional<std::string> decoded = Cp932ToUtf8(bytes)) return QString::fromStdString(*decoded);
  return QString::fromUtf8(bytes.data(), size);
}

}  // namespace hiyomi
