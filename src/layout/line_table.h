#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hiyomi {

// The hash of a name as names of sections and keys compare: without regard
// to ASCII case. The seed keeps names of different sections apart.
std::uint64_t NameHash(std::string_view name, std::uint64_t seed = 0);

// Lines of a text found by the hash of their names. Each entry holds the
// line and a second line that goes with it; whether an entry with the hash
// is the one sought is the caller's to tell. The entries of a text read
// whole are kept sorted by hash, which takes far fewer scattered reads of
// memory to build than a hash table of a large file; the few added later
// go into a small hash table.
class LineTable {
 public:
  struct Entry {
    std::uint64_t hash;
    std::size_t line;
    std::size_t other;
  };

  // Holds the entries, listed in the order of their lines, and no others.
  // Of entries the same as one listed before (by same(earlier, later)),
  // only the first is kept.
  template <typename Same>
  void Build(std::vector<Entry> entries, Same same) {
    Clear();
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return a.hash != b.hash ? a.hash < b.hash : a.line < b.line;
    });
    std::size_t kept = 0;
    std::size_t run = 0;  // where the kept entries of the hash start
    for (const Entry& entry : entries) {
      if (kept == 0 || entries[kept - 1].hash != entry.hash) run = kept;
      const auto keptOfHash = entries.begin() + static_cast<std::ptrdiff_t>(run);
      if (std::none_of(keptOfHash, entries.begin() + static_cast<std::ptrdiff_t>(kept),
                       [&](const Entry& earlier) { return same(earlier, entry); })) {
        entries[kept++] = entry;
      }
    }
    entries.resize(kept);
    sorted_ = std::move(entries);
  }

  // The entries Build kept.
  const std::vector<Entry>& built() const { return sorted_; }

  // The entry with the hash that matches, or null. The entry stays valid
  // until the next Insert, Build or Clear.
  template <typename Matches>
  Entry* Find(std::uint64_t hash, Matches matches) {
    return FindIn(*this, hash, matches);
  }

  template <typename Matches>
  const Entry* Find(std::uint64_t hash, Matches matches) const {
    return FindIn(*this, hash, matches);
  }

  // Adds an entry that Find does not find.
  void Insert(const Entry& entry);

  void Clear();

 private:
  static constexpr std::size_t kFree = static_cast<std::size_t>(-1);

  template <typename Table, typename Matches>
  static auto FindIn(Table& table, std::uint64_t hash, Matches matches) -> decltype(&table.sorted_[0]) {
    auto entry = std::lower_bound(table.sorted_.begin(), table.sorted_.end(), hash,
                                  [](const Entry& e, std::uint64_t h) { return e.hash < h; });
    for (; entry != table.sorted_.end() && entry->hash == hash; ++entry) {
      if (matches(*entry)) return &*entry;
    }
    if (table.added_.empty()) return nullptr;
    const std::size_t mask = table.added_.size() - 1;
    for (std::size_t slot = hash & mask; table.added_[slot].line != kFree; slot = (slot + 1) & mask) {
      if (table.added_[slot].hash == hash && matches(table.added_[slot])) return &table.added_[slot];
    }
    return nullptr;
  }

  void Grow();

  std::vector<Entry> sorted_;  // by hash, then by line
  std::vector<Entry> added_;   // a power of two of slots, at most half in use
  std::size_t addedCount_ = 0;
};

}  // namespace hiyomi
