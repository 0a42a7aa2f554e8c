#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace hiyomi {

// The hash of a name as names of sections and keys compare: without regard
// to ASCII case. The seed keeps names of different sections apart.
std::uint64_t NameHash(std::string_view name, std::uint64_t seed = 0);

// Lines of a text found by the hash of their names, in one flat table. Each
// entry holds the line and a second line that goes with it; whether an
// entry with the hash is the one sought is the caller's to tell.
class LineTable {
 public:
  struct Entry {
    std::uint64_t hash;
    std::size_t line;
    std::size_t other;
  };

  // The entry with the hash that matches, or null. The entry stays valid
  // until the next FindOrInsert or Clear.
  template <typename Matches>
  Entry* Find(std::uint64_t hash, Matches matches) {
    return FindIn(slots_, hash, matches);
  }

  template <typename Matches>
  const Entry* Find(std::uint64_t hash, Matches matches) const {
    return FindIn(slots_, hash, matches);
  }

  // Adds the entry unless Find finds one; gives the entry in the table and
  // whether it was added.
  template <typename Matches>
  std::pair<Entry*, bool> FindOrInsert(const Entry& entry, Matches matches) {
    if (2 * (size_ + 1) > slots_.size()) Reserve(size_ + 1);
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = entry.hash & mask;
    for (; slots_[slot].line != kFree; slot = (slot + 1) & mask) {
      if (slots_[slot].hash == entry.hash && matches(slots_[slot])) return {&slots_[slot], false};
    }
    slots_[slot] = entry;
    ++size_;
    return {&slots_[slot], true};
  }

  // Makes room for that many entries in all.
  void Reserve(std::size_t entries);

  void Clear();

 private:
  static constexpr std::size_t kFree = static_cast<std::size_t>(-1);

  template <typename Slots, typename Matches>
  static auto FindIn(Slots& slots, std::uint64_t hash, Matches matches) -> decltype(&slots[0]) {
    if (slots.empty()) return nullptr;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = hash & mask; slots[slot].line != kFree; slot = (slot + 1) & mask) {
      if (slots[slot].hash == hash && matches(slots[slot])) return &slots[slot];
    }
    return nullptr;
  }


  std::vector<Entry> slots_;  // a power of two of them, at most half in use
  std::size_t size_ = 0;
};

}  // namespace hiyomi
