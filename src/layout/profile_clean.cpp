/*
 * Narrows a view of the value step by step and copies only what remains into the destination.
 */
#include "profile_clean.h"

namespace hiyomi {

std::size_t CleanProfileString(std::string_view source, std::string& destination) {
  std::string_view value = source;

  if (const std::size_t hash = value.find('#'); hash != std::string_view::npos) {
    value = value.substr(0, hash);
  }
  if (const std::size_t slashes = value.find("//"); slashes != std::string_view::npos) {
    value = value.substr(0, slashes);
  }
  // Blanks go after the cuts and before the quotes: "a b" # x, with its quotes, ends as a b.
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
    value.remove_suffix(1);
  }
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }

  destination.assign(value);
  return destination.size();
}

}  // namespace hiyomi
