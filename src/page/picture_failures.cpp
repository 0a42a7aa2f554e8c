/*
 * Turns the failures recorded in the page's slots into text, skipping slots without one; no
 * failures give an empty list.
 */
#include "picture_failures.h"

namespace hiyomi {

std::vector<std::string> PictureFailures(const MonthPage& page) {
  std::vector<std::string> failures;
  for (const SlotIndex index : kSlotLoadOrder) {
    const PictureSlot& slot = page.pictureSlots[index];
    if (!slot.failure.empty()) failures.push_back(slot.requestedPath + ": " + slot.failure);
  }
  return failures;
}

}  // namespace hiyomi
