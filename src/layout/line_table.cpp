#include "line_table.h"

namespace hiyomi {

std::uint64_t NameHash(std::string_view name, std::uint64_t seed) {
  std::uint64_t hash = 0xCBF29CE484222325ULL ^ seed;
  for (const char c : name) {
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    hash = (hash ^ static_cast<unsigned char>(lower)) * 0x100000001B3ULL;
  }
  // Spreads the bits, so that the low ones pick slots evenly.
  hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ULL;
  hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBULL;
  return hash ^ (hash >> 31);
}

void LineTable::Clear() {
  slots_.clear();
  size_ = 0;
}

void LineTable::Reserve(std::size_t entries) {
  if (2 * entries <= slots_.size()) return;
  std::size_t count = slots_.empty() ? 16 : slots_.size();
  while (count < 2 * entries) count *= 2;
  std::vector<Entry> old(count, Entry{0, kFree, kFree});
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Entry& kept : old) {
    if (kept.line == kFree) continue;
    std::size_t slot = kept.hash & mask;
    while (slots_[slot].line != kFree) slot = (slot + 1) & mask;
    slots_[slot] = kept;
  }
}

}  // namespace hiyomi
