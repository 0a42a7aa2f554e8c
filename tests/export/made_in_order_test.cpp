#include "export/made_in_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

namespace hiyomi {
namespace {

struct NoState {};

// Items come to take in their order; with a bound, no more items are made
// or being made beyond the one taken than the bound says, however slowly
// take goes.
class MakeInOrderAhead : public ::testing::TestWithParam<std::optional<int>> {};

TEST_P(MakeInOrderAhead, HandsOverInOrderWithinTheBound) {
  const std::optional<int> ahead = GetParam();
  constexpr int kCount = 40;
  std::atomic<int> madeNotTaken{0};
  std::atomic<int> most{0};
  std::vector<int> taken;
  const bool tookAll = MakeInOrder<NoState, int>(
      kCount,
      [&](NoState&, int index) {
        const int now = ++madeNotTaken;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        return index * index;
      },
      [&](int index, int& item) {
        EXPECT_EQ(item, index * index);
        taken.push_back(index);
        --madeNotTaken;
        return true;
      },
      ahead);
  EXPECT_TRUE(tookAll);
  std::vector<int> all(kCount);
  for (int i = 0; i < kCount; ++i) all[std::size_t(i)] = i;
  EXPECT_EQ(taken, all);
  if (ahead) {
    EXPECT_LE(most.load(), *ahead + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, MakeInOrderAhead, ::testing::Values(std::nullopt, 1, 2));

}  // namespace
}  // namespace hiyomi
