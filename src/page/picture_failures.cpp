#include "picture_failures.h"

#include <array>

namespace hiyomi {

std::vector<std::string> PictureFailures(const MonthPage& page) {
  constexpr std::array<SlotIndex, SlotCount> kLoadOrder = {
      SlotIndex{ExtraSlot1},     SlotIndex{ExtraSlot1 + 1}, SlotIndex{ExtraSlot1 + 2},
      SlotIndex{ExtraSlot1 + 3}, SlotIndex{ExtraSlot1 + 4}, WeekdaySlot,
      SaturdaySlot,              SundaySlot,                MonthSlot};
  std::vector<std::string> failures;
  for (const SlotIndex index : kLoadOrder) {
    const PictureSlot& slot = page.pictureSlots[index];
    if (!slot.failure.empty()) failures.push_back(slot.requestedPath + ": " + slot.failure);
  }
  return failures;
}

}  // namespace hiyomi
