#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace hiyomi {

// Makes the items 0 .. count - 1 on as many threads as the machine has
// cores, and hands them to take on the calling thread in their order, each
// as soon as it and every item before it are made. Each thread makes its
// items with a State of its own (a picture cache, say), made on that
// thread. When take returns false, no further item is begun; the call
// returns false once the threads have ended. True when take took them all.
//
// With `ahead`, an item is begun only when fewer than that many items are
// made or being made beyond the one take has, on no more than that many
// threads: what the items and the threads' states hold in memory is then
// bounded by a few items, whatever the count.
template <typename State, typename Item>
bool MakeInOrder(int count, const std::function<Item(State&, int)>& make,
                 const std::function<bool(int, Item&)>& take, std::optional<int> ahead = std::nullopt) {
  std::mutex mutex;
  std::condition_variable madeOne;
  std::condition_variable tookOne;
  int taken = 0;  // items handed to take, under mutex
  std::vector<std::optional<Item>> made(static_cast<std::size_t>(std::max(count, 0)));
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};

  const auto work = [&] {
    State state;
    while (!stop) {
      const int index = next++;
      if (index >= count) return;
      if (ahead) {
        std::unique_lock lock(mutex);
        tookOne.wait(lock, [&] { return stop || index < taken + *ahead; });
        if (stop) return;
      }
      Item item = make(state, index);
      {
        const std::lock_guard lock(mutex);
        made[static_cast<std::size_t>(index)] = std::move(item);
      }
      madeOne.notify_one();
    }
  };
  // No more threads than items that may be made at once.
  const int most = std::max(std::min(count, ahead.value_or(count)), 1);
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, most);
  std::vector<std::jthread> workers;
  for (int t = 0; t < threads; ++t) workers.emplace_back(work);

  bool tookAll = true;
  for (int index = 0; index < count; ++index) {
    std::unique_lock lock(mutex);
    auto& slot = made[static_cast<std::size_t>(index)];
    madeOne.wait(lock, [&slot] { return slot.has_value(); });
    Item item = std::move(*slot);
    slot.reset();
    ++taken;
    lock.unlock();
    tookOne.notify_all();
    if (!take(index, item)) {
      tookAll = false;
      break;
    }
  }
  {
    const std::lock_guard lock(mutex);
    stop = true;
  }
  tookOne.notify_all();
  return tookAll;
}

}  // namespace hiyomi
