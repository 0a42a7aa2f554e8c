/*
 * Hashes names with ASCII capitals folded to small letters, and runs the hash table for entries
 * added after a build, probing from the slot the hash's low bits pick.
 */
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

void LineTable::Insert(const Entry& entry) {
  // At least half the slots stay free, so a probe ends: with 16 slots, the ninth entry gives 18 >
  // 16 and doubles them.
  if (2 * (addedCount_ + 1) > added_.size()) Grow();
  const std::size_t mask = added_.size() - 1;
  std::size_t slot = entry.hash & mask;
  while (added_[slot].line != kFree) slot = (slot + 1) & mask;
  added_[slot] = entry;
  ++addedCount_;
}

void LineTable::Clear() {
  sorted_.clear();
  added_.clear();
  addedCount_ = 0;
}

void LineTable::Grow() {
  std::vector<Entry> old(added_.empty() ? 16 : 2 * added_.size(), Entry{0, kFree, kFree});
  old.swap(added_);
  addedCount_ = 0;
  // The mask has changed, so each entry needs a new slot.
  for (const Entry& kept : old) {
    if (kept.line != kFree) Insert(kept);
  }
}

}  // namespace hiyomi
