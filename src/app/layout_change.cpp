/*
 * Restores whole layouts through a callback, so a step need not know which fields changed.
 */
#include "app/layout_change.h"

#include <utility>

namespace hiyomi {

LayoutChange::LayoutChange(LayoutSettings before, LayoutSettings after, int source, Apply apply)
    : before_(std::move(before)), after_(std::move(after)), source_(source), apply_(std::move(apply)) {}

void LayoutChange::undo() { apply_(before_); }

// QUndoStack::push calls redo once; the window already shows that state.
void LayoutChange::redo() {
  if (pushed_) apply_(after_);
  pushed_ = true;
}

bool LayoutChange::mergeWith(const QUndoCommand* other) {
  const auto* next = static_cast<const LayoutChange*>(other);
  if (next->source_ != source_) return false;
  // This step keeps its own before_, so undoing the merged step goes back to the state before the
  // run began.
  after_ = next->after_;
  return true;
}

}  // namespace hiyomi
